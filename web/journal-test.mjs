// muxlab's results journal in Chromium: a control-question run leaves its record in local
// storage, the results page lists it, downloads it as CSV (as the program's journal file has
// it) and clears it after asking; the SCORM package, run inside a recording stub of a learning
// platform, initialises the API, sets the score and commits; practicelab's package holds its page.
//   node journal-test.mjs SITE_DIR NATIVE_BUILD_DIR SCORM_ZIP
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchChromium, watch } from "./browser.mjs";
import { serve } from "./serve.mjs";

const kWeb = path.dirname(fileURLToPath(import.meta.url));
const kFaq = path.join(kWeb, "..", "muxlab", "data", "FAQ.RES");
const kWhen = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d$/;

function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Blocks of one key label in the shipped question file.
function blocksOf(label) {
  const text = new TextDecoder("ibm866").decode(fs.readFileSync(kFaq));
  return text.split(/\r\n?/).filter((l) => l === "#" + label).length;
}

// The lab in `frame` waits for a key after taking `taken` codes.
async function waitForLab(frame, taken) {
  await frame.waitForFunction((n) => {
    const ls = window.Module && window.Module.labscreen;
    return !!ls && ls.taken === n && ls.waiting === "key";
  }, taken, { timeout: 30000, polling: 10 });
}

function lastVerdict(trace) {
  const verdicts = trace.split("\n").filter((l) => l.startsWith("text\t"))
    .map((l) => l.split("\t").pop()).filter((t) => /Ответ (не)?правильный!/.test(t));
  return verdicts.length && verdicts[verdicts.length - 1].includes("Ответ правильный!");
}

// A name on the title page, then a control-question run of `variant`: each question answered
// "1", and "2" when that was wrong. Returns the number answered right, as the screens said.
async function controlRun(page, frame, cdp, name, variant, questions) {
  let taken = 0;
  const type = async (text) => {
    for (const c of text) {
      if (c === "\n") {
        await page.keyboard.press("Enter");
      } else {
        // As a keyboard with a Russian layout sends a character.
        await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: c, text: c, unmodifiedText: c });
        await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: c });
      }
      await waitForLab(frame, ++taken);
    }
  };
  const trace = () => frame.evaluate(() => Module.FS.readFile("/trace.txt", { encoding: "utf8" }));
  await waitForLab(frame, 0);
  await type(name + "\n\n" + variant + "\n");
  let right = 0;
  for (let q = 0; q < questions; ++q) {
    await type("1\n");
    if (!lastVerdict(await trace())) await type("2\n");
    if (lastVerdict(await trace())) ++right;
    await type("\n");
  }
  return right;
}

// The native program's journal for a run of one free-answer question answered right: its
// header and the name field.
function nativeJournal(build, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "journal-native-"));
  try {
    // "#Вариант 1", "$", "$End", "1:1" in CP866 with CR LF.
    const label = Buffer.from([0x23, 0x82, 0xa0, 0xe0, 0xa8, 0xa0, 0xad, 0xe2, 0x20, 0x31]);
    fs.writeFileSync(path.join(dir, "FAQ.RES"),
      Buffer.concat([label, Buffer.from("\r\n$\r\n$End\r\n1:1\r\n\r\n", "latin1")]));
    const journal = path.join(dir, "journal.csv");
    const run = spawnSync(path.join(build, "muxlab", "muxlab"), [], {
      cwd: dir,
      env: { ...process.env, LABSCREEN_DRIVER: "headless", LABSCREEN_KEYS: `${name}{Enter}{Enter}1{Enter}1{Enter}{Enter}{Enter}{Esc}`,
        MUXLAB_JOURNAL: journal },
      stdio: "ignore", timeout: 30000,
    });
    check(run.status === 0, `native muxlab ended with ${run.status}`);
    const [header, line] = fs.readFileSync(journal, "utf8").split("\r\n");
    return { header, name: line.slice(20, line.lastIndexOf(",Вариант 1,1,1,")) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function journalInTheBrowser(browser, base, build, problems) {
  const page = await browser.newPage({ viewport: { width: 1360, height: 1120 } });
  watch(page, problems);
  const cdp = await page.context().newCDPSession(page);
  await page.goto(`${base}/muxlab.html?trace`);
  const name = 'Иванова, "Аня"';
  const questions = blocksOf("Вариант 1");
  const started = Date.now();
  const right = await controlRun(page, page.mainFrame(), cdp, name, "1", questions);
  const list = await page.evaluate(() => JSON.parse(localStorage.getItem("muxlab-journal")));
  check(Array.isArray(list) && list.length === 1, `local storage holds ${JSON.stringify(list)}`);
  const r = list[0];
  check(kWhen.test(r.when) && Math.abs(new Date(r.when) - Date.now()) < 300000, `date ${r.when}`);
  check(r.name === name && r.label === "Вариант 1" && r.asked === questions && r.right === right,
    `record ${JSON.stringify(r)}, expected ${questions} questions, ${right} right`);
  check(Number.isInteger(r.seconds) && r.seconds <= (Date.now() - started) / 1000 + 1, `time ${r.seconds}`);

  const [results] = await Promise.all([page.waitForEvent("popup"), page.click("#results-link")]);
  await results.waitForLoadState();
  watch(results, problems);
  const cells = await results.locator("#records tbody tr td").allTextContents();
  check(cells.join("|") === [r.when.replace("T", " "), name, "Вариант 1", questions, right,
    `${Math.floor(r.seconds / 60)}:${String(r.seconds % 60).padStart(2, "0")}`].join("|"),
  `results table: ${cells.join("|")}`);
  const [download] = await Promise.all([results.waitForEvent("download"), results.click("#download")]);
  const csv = fs.readFileSync(await download.path(), "utf8");
  const native = nativeJournal(build, name);
  const expected = `${native.header}\r\n${r.when},${native.name},Вариант 1,${questions},${right},${r.seconds}\r\n`;
  check(native.name === '"Иванова, ""Аня"""', `native name field ${native.name}`);
  check(csv === expected, `CSV ${JSON.stringify(csv)}, expected ${JSON.stringify(expected)}`);
  check(download.suggestedFilename().endsWith(".csv"), `file name ${download.suggestedFilename()}`);

  // Clearing asks first: "no" keeps the records, "yes" removes them.
  const answer = (yes) => results.once("dialog", (d) => (yes ? d.accept() : d.dismiss()));
  answer(false);
  await results.click("#clear");
  check((await results.locator("#records tbody tr").count()) === 1, "records gone without a yes");
  answer(true);
  await results.click("#clear");
  check(await results.locator("#empty").isVisible(), "no 'no records' note after clearing");
  check(await results.evaluate(() => localStorage.getItem("muxlab-journal")) === null,
    "local storage not cleared");
  await results.close();
  await page.close();
  return `journal: ${questions} questions, ${right} right, record listed, CSV downloaded, cleared`;
}

async function scormPackage(browser, zip, problems) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "journal-scorm-"));
  let server = null;
  try {
    const pkg = path.join(dir, "pkg");
    const unzip = spawnSync("unzip", ["-q", zip, "-d", pkg], { stdio: "inherit" });
    check(unzip.status === 0, `unzip ${zip} failed`);
    const manifest = fs.readFileSync(path.join(pkg, "imsmanifest.xml"), "utf8");
    check(/<schemaversion>1\.2<\/schemaversion>/.test(manifest), "manifest: no SCORM 1.2");
    check(/adlcp:scormtype="sco" href="muxlab.html"/.test(manifest), "manifest: no SCO on muxlab.html");
    const listed = [...manifest.matchAll(/<file href="([^"]+)"\/>/g)].map((m) => m[1]).sort();
    const packed = fs.readdirSync(pkg).filter((f) => f !== "imsmanifest.xml").sort();
    check(listed.join() === packed.join(), `manifest lists ${listed}, package holds ${packed}`);
    // The mastery score the platform hands the page (scripts/web-build's default).
    const mastery = (manifest.match(/<adlcp:masteryscore>(\d+)<\/adlcp:masteryscore>/) || [])[1];
    check(mastery === "60", `manifest: mastery score ${mastery}, not the default 60`);
    // The package's worker keeps only what the package holds.
    const worker = fs.readFileSync(path.join(pkg, "sw.js"), "utf8");
    const kept = JSON.parse(worker.match(/const kFiles = (\[.*\]);/)[1]).sort();
    const expectedKept = packed.filter((f) => f !== "sw.js" && f !== "imsmanifest.xml");
    check(kept.join() === expectedKept.join(), `package worker keeps ${kept}, not ${expectedKept}`);
    fs.copyFileSync(path.join(kWeb, "lms-stub.html"), path.join(dir, "lms.html"));
    fs.copyFileSync(path.join(kWeb, "lms-stub.js"), path.join(dir, "lms-stub.js"));
    server = await serve(dir, 0);
    const base = `http://127.0.0.1:${server.address().port}`;

    const page = await browser.newPage({ viewport: { width: 1360, height: 1120 } });
    watch(page, problems);
    const failedRequests = [];
    page.on("response", (r) => r.status() >= 400 && failedRequests.push(`${r.status()} ${r.url()}`));
    const cdp = await page.context().newCDPSession(page);
    await page.goto(`${base}/lms.html?mastery=${mastery}`);
    let frame;
    for (let t = 0; t < 300 && !frame; ++t) {
      frame = page.frames().find((f) => f.url().includes("/pkg/muxlab.html"));
      if (!frame) await page.waitForTimeout(20);
    }
    check(frame, "the package's page is not in the stub's frames");
    await frame.waitForFunction(() => document.body.dataset.state === "running", null, { timeout: 30000 });
    await frame.locator("#screen").click();
    const calls = () => page.evaluate(() => window.calls);
    const first = await calls();
    check(first[0] && first[0][0] === "LMSInitialize" && first[0][1] === "", `first call ${first[0]}`);
    check(first.some((c) => c[0] === "LMSSetValue" && c[1] === "cmi.core.lesson_status" && c[2] === "incomplete"),
      "no lesson status 'incomplete' at the start");
    check(await frame.evaluate(() => document.querySelector('a[href="index.html"]').hidden),
      "the link to the list of works stays inside the platform");

    // Inside the platform the title page asks for the name and takes no empty one.
    const questions = blocksOf("Вариант 2");
    const right = await controlRun(page, frame, cdp, "\nКим", "2", questions);
    const titleTexts = await frame.evaluate(() => Module.FS.readFile("/trace.txt", { encoding: "utf8" }));
    check(titleTexts.includes("\tФамилия и имя:\n") &&
      titleTexts.includes("\tБез фамилии и имени результаты не записать: введите их\n"),
    "the title page inside the platform did not ask for the name");
    await page.waitForFunction(() => calls.some((c) => c[1] === "cmi.core.score.raw") &&
      calls[calls.length - 1][0] === "LMSCommit", null, { timeout: 10000 });
    const all = await calls();
    const run = all.slice(all.findIndex((c) => c[1] === "cmi.core.score.raw"));
    const set = (key) => (run.find((c) => c[0] === "LMSSetValue" && c[1] === key) || [])[2];
    const status = (100 * right) / questions >= Number(mastery) ? "passed" : "failed";
    // A percentage, worked out here from the counts the screens showed.
    const percent = String(Math.round((10000 * right) / questions) / 100);
    check(set("cmi.core.score.raw") === percent && set("cmi.core.score.min") === "0" &&
      set("cmi.core.score.max") === "100", `score calls ${JSON.stringify(run)}, not ${percent} of 100`);
    check(set("cmi.core.lesson_status") === status, `lesson status ${set("cmi.core.lesson_status")}, not ${status}`);
    check(/^\d{2,4}:\d\d:\d\d$/.test(set("cmi.core.session_time") || ""), `session time ${set("cmi.core.session_time")}`);
    check(run[run.length - 1][0] === "LMSCommit", "no LMSCommit after the score");
    // The package's worker started without asking for anything the package lacks.
    const registered = await frame.evaluate(async () => {
      const r = await Promise.race([navigator.serviceWorker.ready,
        new Promise((done) => setTimeout(done, 10000))]);
      return r && r.active ? r.active.scriptURL : "none";
    });
    check(registered.endsWith("/pkg/sw.js"), `package worker: ${registered}`);
    check(failedRequests.length === 0, `failed requests: ${failedRequests.join(", ")}`);

    // Leaving the page ends the session with LMSFinish alone (no commit while the page
    // closes); the next start opens a new one.
    const before = (await calls()).length;
    await frame.evaluate(() => location.reload());
    await page.waitForFunction((n) => calls.slice(n).some((c) => c[0] === "LMSInitialize"), before, { timeout: 30000 });
    const after = (await calls()).slice(before).map((c) => c[0]);
    const finish = after.indexOf("LMSFinish"), restart = after.lastIndexOf("LMSInitialize");
    check(finish >= 0 && finish < restart && !after.slice(0, finish).includes("LMSCommit"),
      `calls on leaving: ${after}`);
    await page.close();
    return `SCORM: LMSInitialize, score ${percent} % (${right}/${questions}), mastery ${mastery}, ${status}, ` +
      "LMSCommit, LMSFinish alone on leaving, package worker";
  } finally {
    server?.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// practicelab's package beside muxlab's: a SCO on practicelab's page, every file listed, no other
// lab's files. (Its page reports a run through the same journal.js as muxlab's.)
function practicelabPackage(zip) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "journal-scorm-practicelab-"));
  try {
    const unzip = spawnSync("unzip", ["-q", zip, "-d", dir], { stdio: "inherit" });
    check(unzip.status === 0, `unzip ${zip} failed`);
    const manifest = fs.readFileSync(path.join(dir, "imsmanifest.xml"), "utf8");
    check(/<schemaversion>1\.2<\/schemaversion>/.test(manifest), "manifest: no SCORM 1.2");
    check(/adlcp:scormtype="sco" href="practicelab.html"/.test(manifest), "manifest: no SCO on practicelab.html");
    const listed = [...manifest.matchAll(/<file href="([^"]+)"\/>/g)].map((m) => m[1]).sort();
    const packed = fs.readdirSync(dir).filter((f) => f !== "imsmanifest.xml").sort();
    check(listed.join() === packed.join(), `manifest lists ${listed}, package holds ${packed}`);
    for (const f of ["practicelab.html", "practicelab.js", "practicelab.wasm", "journal.js", "results.html"]) {
      check(packed.includes(f), `the package lacks ${f}`);
    }
    const foreign = packed.filter((f) => /^(muxlab|biplab|faultlab)|^FAQ\.RES$|^index\.html$/.test(f));
    check(foreign.length === 0, `the package holds ${foreign}`);
    const mastery = (manifest.match(/<adlcp:masteryscore>(\d+)<\/adlcp:masteryscore>/) || [])[1];
    check(mastery === "60", `manifest: mastery score ${mastery}, not the default 60`);
    const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
    const kept = JSON.parse(worker.match(/const kFiles = (\[.*\]);/)[1]).sort();
    const expectedKept = packed.filter((f) => f !== "sw.js");
    check(kept.join() === expectedKept.join(), `package worker keeps ${kept}, not ${expectedKept}`);
    return `SCORM package of practicelab: ${packed.length} files, all listed, mastery 60, its own worker`;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const [site, build, zip] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site || !build || !zip) {
    console.error("usage: node journal-test.mjs SITE_DIR NATIVE_BUILD_DIR SCORM_ZIP");
    process.exit(2);
  }
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchChromium("journal-test");
  const tests = [
    ["journal", (problems) => journalInTheBrowser(browser, base, build, problems)],
    ["scorm", (problems) => scormPackage(browser, zip, problems)],
    ["practicelab scorm", async () => practicelabPackage(zip.replace(/muxlab-scorm\.zip$/, "practicelab-scorm.zip"))],
  ];
  let failed = 0;
  try {
    for (const [label, test] of tests) {
      const problems = [];
      try {
        const report = await test(problems);
        check(problems.length === 0, problems.join("; "));
        console.log(`ok   ${label}\n  ${report}`);
      } catch (e) {
        console.log(`FAIL ${label}: ${e.message}`);
        ++failed;
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`journal-test: ${tests.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
