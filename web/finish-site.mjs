// Completes the built site: the English texts of the pages in lang.js (from po/en.po), a
// single-file page for each lab (style, page script and the lab with its wasm inline, so it
// opens from a disk) and the service worker with the list of the site's files and a version
// taken from their contents.
//   node finish-site.mjs SITE_DIR BUILD_DIR
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kSource = path.join(path.dirname(fileURLToPath(import.meta.url)), "site");
const kLabs = ["muxlab", "biplab", "faultlab", "practicelab"];
const kEnglishPo = path.join(kSource, "..", "..", "po", "en.po");

// A PO file's entries: {context, id, text, fuzzy}, its strings' escapes read.
function readPo(file) {
  const entries = [];
  let entry = null, field = null;
  const unquote = (q, line) => {
    try {
      return JSON.parse(q.replace(/\\([^nt"\\])/g, "$1"));
    } catch {
      throw new Error(`finish-site: ${file}: a string that is not PO: ${line}`);
    }
  };
  const lines = fs.readFileSync(file, "utf8").split(/\r?\n/);
  lines.push("");
  for (const line of lines) {
    let m;
    if (line.trim() === "") {
      if (entry && entry.id !== undefined) entries.push(entry);
      entry = null;
      field = null;
      continue;
    }
    entry ??= { context: "", fuzzy: false };
    if (/^#,.*\bfuzzy\b/.test(line)) entry.fuzzy = true;
    else if (line.startsWith("#")) continue;
    else if ((m = /^(msgctxt|msgid|msgstr) (".*")$/.exec(line))) {
      field = { msgctxt: "context", msgid: "id", msgstr: "text" }[m[1]];
      entry[field] = unquote(m[2], line);
    } else if (/^".*"$/.test(line) && field) entry[field] += unquote(line, line);
    else throw new Error(`finish-site: ${file}: a line that is not PO: ${line}`);
  }
  return entries;
}

// The pages' words in English: po/en.po's translated entries of the pages ("web", "web:…")
// and of the labs' titles, by the Russian text's words (as lang.js looks them up).
function englishTexts() {
  const words = (s) => s.replace(/[ \t\n\r\f]+/g, " ").trim();
  const texts = {};
  for (const e of readPo(kEnglishPo)) {
    if (!(e.context === "title" || e.context === "web" || e.context.startsWith("web:"))) continue;
    if (!e.id || !e.text || e.fuzzy) continue;
    const key = words(e.id);
    if (Object.hasOwn(texts, key) && texts[key] !== e.text) {
      throw new Error(`finish-site: po/en.po translates "${key}" in two ways`);
    }
    texts[key] = e.text;
  }
  return texts;
}

// Text for an inline <script> or <style>: nothing in it may close the element early.
function inline(text, tag) {
  if (text.includes("<!--")) throw new Error(`finish-site: "<!--" in an inline ${tag}`);
  return text.replace(new RegExp(`</(${tag})`, "gi"), "<\\/$1");
}

function replaceOnce(html, from, to, file) {
  const at = html.indexOf(from);
  if (at < 0 || html.indexOf(from, at + 1) >= 0) {
    throw new Error(`finish-site: ${file} must hold ${from} exactly once`);
  }
  return html.slice(0, at) + to + html.slice(at + from.length);
}

// The lab's page with its style and scripts inline: the site's scripts as they are, the lab
// after lab.js, and no site.js (a page on a disk has no service worker).
function singlePage(lab, site, build) {
  const file = `${lab}.html`;
  let html = fs.readFileSync(path.join(kSource, file), "utf8");
  const css = fs.readFileSync(path.join(site, "lab.css"), "utf8");
  const code = fs.readFileSync(path.join(build, "web", `${lab}-single.js`), "utf8");
  html = replaceOnce(html, '<link rel="stylesheet" href="lab.css">',
    `<style>\n${inline(css, "style")}</style>`, file);
  html = replaceOnce(html, '<script src="lab.js"></script>',
    '<script src="lab.js"></script>\n<script src="__lab__.js"></script>', file);
  html = html.replace(/<script src="([\w.-]+)"><\/script>\n?/g, (all, src) => {
    if (src === "site.js") return "";
    const text = src === "__lab__.js" ? code : fs.readFileSync(path.join(site, src), "utf8");
    return `<script>\n${inline(text, "script")}</script>\n`;
  });
  if (/<script src=|<link rel="stylesheet"/.test(html)) {
    throw new Error(`finish-site: ${file} loads a file the single-file page cannot hold`);
  }
  html = replaceOnce(html, `data-lab="${lab}"`, `data-lab="${lab}" data-edition="single"`, file);
  return html;
}

// The service worker of `dir`, keeping `files` (and `entry`, the folder's own address, when
// the folder has an index), versioned by their contents.
function writeWorker(dir, files, entry) {
  const hash = crypto.createHash("sha256");
  for (const f of files) hash.update(f).update("\0").update(fs.readFileSync(path.join(dir, f)));
  const version = hash.digest("hex").slice(0, 16);
  let worker = fs.readFileSync(path.join(kSource, "sw.js"), "utf8");
  worker = replaceOnce(worker, '"@VERSION@"', JSON.stringify(version), "sw.js");
  worker = replaceOnce(worker, "[/* @FILES@ */]", JSON.stringify([...entry, ...files]), "sw.js");
  fs.writeFileSync(path.join(dir, "sw.js"), worker);
}

function main() {
  const args = process.argv.slice(2);
  if (args[0] === "--worker" && args.length === 2) {
    // A folder of its own (the SCORM package): its files only, no index.
    const dir = args[1];
    const files = fs.readdirSync(dir)
      .filter((f) => f !== "sw.js" && f !== "imsmanifest.xml" && fs.statSync(path.join(dir, f)).isFile())
      .sort();
    writeWorker(dir, files, []);
    return;
  }
  const [site, build] = args;
  if (!site || !build) {
    console.error("usage: node finish-site.mjs SITE_DIR BUILD_DIR | --worker DIR");
    process.exit(2);
  }
  const lang = path.join(site, "lang.js");
  fs.writeFileSync(lang, replaceOnce(fs.readFileSync(lang, "utf8"), "{/* @TEXTS_EN@ */}",
    JSON.stringify(englishTexts(), null, 1), "lang.js"));
  for (const lab of kLabs) {
    fs.writeFileSync(path.join(site, `${lab}-single.html`), singlePage(lab, site, build));
  }
  // The single-file pages are downloads, not parts of the site to keep offline.
  const files = fs.readdirSync(site)
    .filter((f) => f !== "sw.js" && !f.endsWith("-single.html"))
    .sort();
  writeWorker(site, files, ["./"]);
}

main();
