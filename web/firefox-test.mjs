// The browser edition in Firefox (Debian's firefox-esr, driven over WebDriver BiDi by
// puppeteer-core): each lab from the site's server and each single-file edition from file://
// gets the keys of a headless run; at every key wait the canvas must equal the headless dump
// pixel for pixel, the key codes and the exit status must be the headless run's, and the page
// must log no error, also when the lab ends, nor do anything the server's Content-Security-Policy
// refuses.
//   node firefox-test.mjs SITE_DIR NATIVE_BUILD_DIR
// FIREFOX names the browser (default: firefox-esr or firefox on PATH).
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

import puppeteer from "puppeteer-core";

import { findOnPath } from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { serve } from "./serve.mjs";

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

// One run per lab; each ends the lab, so that its end is seen in the console too.
const kRuns = [
  { lab: "muxlab", keys: "жё{Enter}{Up}{F1}1{Enter}{Enter}{Enter}0{Esc}", exit: 0 },
  { lab: "biplab", keys: "{Enter}{Enter}{Enter}1{Enter}{Enter}{Esc} 5", exit: 0 },
  { lab: "faultlab", keys: "{Enter}x{Enter}{Enter}19", exit: 0 },
  { lab: "practicelab", keys: "Я{Enter}210{Enter}{Esc}{Esc}", exit: 0 },
];
// The English edition (?lang=en): the lab's English screens and the page's English words.
const kEnglishRun = { lab: "biplab", keys: "{Enter}{Enter}{Enter}1{Enter}{Enter}{Esc} 5", exit: 0, lang: "en" };

// Named keys of the key script: the browser's key name and how many codes it gives.
const kNamed = { Enter: ["Enter", 1], Esc: ["Escape", 1], Bksp: ["Backspace", 1], Up: ["ArrowUp", 2],
  F1: ["F1", 2] };

function keystrokes(script) {
  const out = [];
  const chars = [...script];
  for (let i = 0; i < chars.length; ++i) {
    if (chars[i] !== "{") {
      out.push({ key: chars[i], codes: 1 });
      continue;
    }
    const end = chars.indexOf("}", i);
    const name = chars.slice(i + 1, end).join("");
    i = end;
    if (!kNamed[name]) throw new Error(`firefox-test: key {${name}} is not in its table`);
    out.push({ key: kNamed[name][0], codes: kNamed[name][1] });
  }
  return out;
}

function headlessRun(build, lab, keys, dir, lang = "") {
  fs.mkdirSync(dir, { recursive: true });
  const trace = path.join(dir, "trace");
  const result = spawnSync(path.join(build, lab, lab), [], {
    cwd: lab === "muxlab" ? path.join(kRepo, "muxlab", "data") : dir,
    env: { ...process.env, LABSCREEN_DRIVER: "headless", LABSCREEN_KEYS: keys, LABSCREEN_DUMP_DIR: dir,
      LABSCREEN_TRACE: trace, LABSCREEN_LANG: lang },
    stdio: "ignore", timeout: 60000,
  });
  if (result.error) throw result.error;
  const dumps = fs.readdirSync(dir).filter((f) => f.endsWith(".png")).sort().map((f) => path.join(dir, f));
  return { dumps, status: result.status, trace: fs.readFileSync(trace, "utf8") };
}

const keyCodes = (trace) =>
  trace.split("\n").filter((l) => l.startsWith("key\t")).map((l) => Number(l.split("\t")[2]));
const exitStatus = (trace) => {
  const line = trace.split("\n").find((l) => l.startsWith("exit\t"));
  return line === undefined ? null : Number(line.split("\t")[2]);
};

async function waitForProgram(page, taken, label) {
  try {
    await page.waitForFunction((n) => {
      const state = document.body.dataset.state;
      if (state === "finished" || state === "failed") return true;
      const ls = window.Module && window.Module.labscreen;
      return !!ls && ls.taken === n && ls.waiting !== "";
    }, { timeout: 30000, polling: 10 }, taken);
  } catch {
    throw new Error(`${label}: the lab did not come to wait after ${taken} key codes`);
  }
  return page.evaluate(() => document.body.dataset.state);
}

// The canvas's own pixels against a 640x480 dump.
async function expectCanvas(page, dumpFile, label) {
  const url = await page.evaluate(() => document.getElementById("screen").toDataURL("image/png"));
  const shot = decodePng(Buffer.from(url.split(",")[1], "base64"));
  const ref = decodePng(fs.readFileSync(dumpFile));
  if (shot.width !== 640 || shot.height !== 480) throw new Error(`${label}: canvas ${shot.width}x${shot.height}`);
  let differ = 0, first = null;
  for (let p = 0; p < 640 * 480; ++p) {
    const s = 4 * p;
    if (shot.rgba[s] !== ref.rgba[s] || shot.rgba[s + 1] !== ref.rgba[s + 1] || shot.rgba[s + 2] !== ref.rgba[s + 2]) {
      first ??= [p % 640, Math.floor(p / 640)];
      ++differ;
    }
  }
  if (differ) throw new Error(`${label}: ${differ} pixels differ from ${path.basename(dumpFile)} (first at ${first})`);
}

async function runLab(browser, url, build, work, run, label) {
  const problems = [];
  const page = await browser.newPage();
  page.on("pageerror", (e) => problems.push(`page error: ${e.message || e}`));
  page.on("console", (m) => m.type() === "error" && problems.push(`console: ${m.text()}`));
  try {
    await page.setViewport({ width: 1360, height: 1120 });
    // What the server's Content-Security-Policy refuses (Firefox only warns of it).
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener("securitypolicyviolation",
        (e) => window.refused.push(`${e.violatedDirective} ${e.blockedURI} ${e.sourceFile}:${e.lineNumber} ${e.sample}`));
    });
    await page.goto(url);
    const ref = headlessRun(build, run.lab, run.keys, path.join(work, label.replace(/\W+/g, "-")), run.lang);
    if (ref.status !== run.exit) throw new Error(`${label}: headless run ended with ${ref.status}`);
    let taken = 0;
    await waitForProgram(page, 0, label);
    if (run.lang === "en") {
      const words = await page.evaluate(() => [document.documentElement.lang,
        document.querySelector("#keys-toggle .long").textContent, document.title]);
      if (words.join("|") !== "en|On-screen keys|Principles of bit error monitoring in SDH systems") {
        throw new Error(`${label}: the page in English reads ${JSON.stringify(words)}`);
      }
    }
    await page.focus("#screen");
    await expectCanvas(page, ref.dumps[0], `${label} start`);
    let state = "running";
    for (const stroke of keystrokes(run.keys)) {
      await page.keyboard.press(stroke.key);
      taken += stroke.codes;
      state = await waitForProgram(page, taken, label);
      if (state !== "running") break;
      await expectCanvas(page, ref.dumps[taken], `${label} after ${taken} codes`);
    }
    const trace = await page.evaluate(() => Module.FS.readFile("/trace.txt", { encoding: "utf8" }));
    const codes = keyCodes(trace);
    if (codes.join() !== keyCodes(ref.trace).join()) {
      throw new Error(`${label}: key codes ${codes} in Firefox, ${keyCodes(ref.trace)} headless`);
    }
    if (state !== "finished") throw new Error(`${label}: no "work finished" state (${state})`);
    if (exitStatus(trace) !== run.exit) throw new Error(`${label}: exit status ${exitStatus(trace)}`);
    await expectCanvas(page, ref.dumps[ref.dumps.length - 1], `${label} end`);
    // Errors the end may log come a moment later.
    await new Promise((done) => setTimeout(done, 500));
    const refused = await page.evaluate(() => window.refused);
    if (refused.length) problems.push(`refused by the page's policy: ${refused.join(", ")}`);
    if (problems.length) throw new Error(`${label}: ${problems.join("; ")}`);
    return `${label}: ${taken} key codes, ${ref.dumps.length} screens equal, ended with ${run.exit}, no error`;
  } finally {
    await page.close();
  }
}

// A name typed with characters CP866 lacks: the lab gets "?" for them and the footer says so.
async function charactersOutsideCp866(browser, base) {
  const page = await browser.newPage();
  try {
    await page.goto(`${base}/muxlab.html?trace&lang=ru`);  // the footer's note in Russian
    await waitForProgram(page, 0, "characters outside CP866");
    await page.focus("#screen");
    const note = () => page.evaluate(() => document.getElementById("char-note")?.textContent ?? "");
    await page.keyboard.press("Ж");
    await waitForProgram(page, 1, "characters outside CP866");
    if (await note()) throw new Error(`a note for Ж: ${await note()}`);
    for (const [c, taken] of [["€", 2], ["—", 3]]) {
      await page.keyboard.press(c);
      await waitForProgram(page, taken, "characters outside CP866");
      if (!(await note()).includes(`«${c}»`)) throw new Error(`no note for ${c}: "${await note()}"`);
    }
    const trace = await page.evaluate(() => Module.FS.readFile("/trace.txt", { encoding: "utf8" }));
    if (keyCodes(trace).join() !== "134,63,63") throw new Error(`key codes ${keyCodes(trace)}`);
    return "Ж typed as 134; € and — as 63, each named in the footer";
  } finally {
    await page.close();
  }
}

async function main() {
  const [site, build] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site || !build) {
    console.error("usage: node firefox-test.mjs SITE_DIR NATIVE_BUILD_DIR");
    process.exit(2);
  }
  const executablePath = process.env.FIREFOX || findOnPath(["firefox-esr", "firefox"]);
  if (!executablePath) throw new Error("firefox-test: no firefox-esr on PATH");
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "firefox-test-"));
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath, headless: true,
    // The machine's network is closed: nothing of Firefox's own is fetched.
    extraPrefsFirefox: { "app.update.enabled": false, "browser.safebrowsing.malware.enabled": false,
      "browser.safebrowsing.phishing.enabled": false, "network.captive-portal-service.enabled": false },
  });
  const tests = [];
  for (const run of kRuns) {
    tests.push([`${run.lab} from the server`, () => runLab(browser, `${base}/${run.lab}.html?trace`, build, work, run,
      `${run.lab} from the server`)]);
  }
  for (const run of kRuns) {
    const url = pathToFileURL(path.join(site, `${run.lab}-single.html`)).href + "?trace";
    tests.push([`${run.lab} single file`, () => runLab(browser, url, build, work, run, `${run.lab} single file`)]);
  }
  const english = kEnglishRun;
  tests.push([`${english.lab} in English from the server`, () => runLab(browser,
    `${base}/${english.lab}.html?trace&lang=en`, build, work, english, `${english.lab} in English from the server`)]);
  const englishFile = pathToFileURL(path.join(site, `${english.lab}-single.html`)).href + "?trace&lang=en";
  tests.push([`${english.lab} single file in English`, () => runLab(browser, englishFile, build, work, english,
    `${english.lab} single file in English`)]);
  tests.push(["characters outside CP866", () => charactersOutsideCp866(browser, base)]);
  let failed = 0;
  try {
    console.log(`firefox-test: ${await browser.version()}`);
    for (const [label, test] of tests) {
      try {
        console.log(`ok   ${label}\n  ${await test()}`);
      } catch (e) {
        console.log(`FAIL ${label}: ${e.message}`);
        ++failed;
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`firefox-test: ${tests.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
