// Completes the built site: a single-file page for each lab (style, page script and the lab
// with its wasm inline, so it opens from a disk) and the service worker with the list of the
// site's files and a version taken from their contents.
//   node finish-site.mjs SITE_DIR BUILD_DIR
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kSource = path.join(path.dirname(fileURLToPath(import.meta.url)), "site");
const kLabs = ["muxlab", "biplab", "faultlab", "practicelab"];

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

// The lab's page with its style and scripts inline: the page's own scripts as they are, the
// lab after lab.js, and no site.js (a page on a disk has no service worker).
function singlePage(lab, build) {
  const file = `${lab}.html`;
  let html = fs.readFileSync(path.join(kSource, file), "utf8");
  const css = fs.readFileSync(path.join(kSource, "lab.css"), "utf8");
  const code = fs.readFileSync(path.join(build, "web", `${lab}-single.js`), "utf8");
  html = replaceOnce(html, '<link rel="stylesheet" href="lab.css">',
    `<style>\n${inline(css, "style")}</style>`, file);
  html = replaceOnce(html, '<script src="lab.js"></script>',
    '<script src="lab.js"></script>\n<script src="__lab__.js"></script>', file);
  html = html.replace(/<script src="([\w.-]+)"><\/script>\n?/g, (all, src) => {
    if (src === "site.js") return "";
    const text = src === "__lab__.js" ? code : fs.readFileSync(path.join(kSource, src), "utf8");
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
  for (const lab of kLabs) {
    fs.writeFileSync(path.join(site, `${lab}-single.html`), singlePage(lab, build));
  }
  // The single-file pages are downloads, not parts of the site to keep offline.
  const files = fs.readdirSync(site)
    .filter((f) => f !== "sw.js" && !f.endsWith("-single.html"))
    .sort();
  writeWorker(site, files, ["./"]);
}

main();
