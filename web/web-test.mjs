// The browser edition in Chromium: each lab gets the keys of a headless run, typed as a
// keyboard sends them (Cyrillic as key events with text, Ctrl+letters from a Russian layout),
// and the canvas as shown must equal the headless dumps pixel for pixel at every key wait.
//   node web-test.mjs SITE_DIR NATIVE_BUILD_DIR
// CHROMIUM names the browser (default: chromium on PATH); WEB_TEST_ARTIFACTS keeps the
// screenshots of a failed comparison (default: a temporary folder).
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

import { decodePng } from "./png.mjs";
import { serve } from "./serve.mjs";

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

// One page per lab; a later run starts with the page's restart button after the lab ended.
// A blink step types its keys while a caption blinks: its screens depend on the moment of
// the key and are not compared, but the key codes are.
const kSessions = [
  {
    lab: "muxlab",
    runs: [
      // Cyrillic echo on the title page, keys without a character on the contents page,
      // two pages of section 1, back to the contents page and out.
      { steps: [{ keys: "жё{Enter}{Up}{F1}{Ctrl+A}1{Enter}{Enter}{Enter}0{Esc}" }], exit: 0 },
      // A task from FAQ.RES; the answer line edited with Backspace and Ctrl+A.
      { steps: [{ keys: "{Enter}01жё{Bksp}ж{Ctrl+A}2430{Enter}" }] },
    ],
  },
  {
    lab: "biplab",
    fullscreen: true,
    runs: [{ steps: [{ keys: "{Enter}{Enter}{Enter}1{Enter}{Enter}{Esc} 5" }], exit: 0 }],
  },
  {
    lab: "faultlab",
    runs: [
      {
        steps: [
          { keys: "{Enter}x{Enter}{Enter}1" },
          { keys: "2xxxxxxxx", blink: true },
          { keys: "x{Esc}" },
        ],
        exit: 0,
      },
    ],
  },
];

// Russian layout: the letter on each key place (for Ctrl+letters and for typed Cyrillic).
const kRussian = {
  KeyQ: "й", KeyW: "ц", KeyE: "у", KeyR: "к", KeyT: "е", KeyY: "н", KeyU: "г", KeyI: "ш",
  KeyO: "щ", KeyP: "з", BracketLeft: "х", BracketRight: "ъ", KeyA: "ф", KeyS: "ы", KeyD: "в",
  KeyF: "а", KeyG: "п", KeyH: "р", KeyJ: "о", KeyK: "л", KeyL: "д", Semicolon: "ж", Quote: "э",
  KeyZ: "я", KeyX: "ч", KeyC: "с", KeyV: "м", KeyB: "и", KeyN: "т", KeyM: "ь", Comma: "б",
  Period: "ю", Backquote: "ё",
};
const kPlaceOfRussian = Object.fromEntries(Object.entries(kRussian).map(([k, v]) => [v, k]));

// Named keys of the key script: the browser's key name and how many codes it gives.
const kNamed = {
  Enter: ["Enter", 1], Esc: ["Escape", 1], Bksp: ["Backspace", 1], Tab: ["Tab", 1],
  Up: ["ArrowUp", 2], Down: ["ArrowDown", 2], Left: ["ArrowLeft", 2], Right: ["ArrowRight", 2],
  Home: ["Home", 2], End: ["End", 2], PgUp: ["PageUp", 2], PgDn: ["PageDown", 2],
  Ins: ["Insert", 2], Del: ["Delete", 2], F12: ["F12", 2],
};
for (let i = 1; i <= 10; ++i) kNamed[`F${i}`] = [`F${i}`, 2];

// The key script (headless syntax) as keystrokes.
function keystrokes(script) {
  const out = [];
  const chars = [...script];
  for (let i = 0; i < chars.length; ++i) {
    const c = chars[i];
    if (c === "\n" || c === "\r") continue;
    if (c !== "{" || chars[i + 1] === "{") {
      if (c === "{") ++i;
      out.push({ char: c, codes: 1 });
      continue;
    }
    const end = chars.indexOf("}", i);
    const name = chars.slice(i + 1, end).join("");
    i = end;
    const ctrl = /^Ctrl\+([A-Z])$/.exec(name);
    if (ctrl) out.push({ ctrl: ctrl[1], codes: 1 });
    else if (name === "Space") out.push({ char: " ", codes: 1 });
    else if (kNamed[name]) out.push({ press: kNamed[name][0], codes: kNamed[name][1] });
    else throw new Error(`web-test: key {${name}} cannot be typed in the browser`);
  }
  return out;
}

function placeOf(c) {
  const lower = c.toLowerCase();
  if (kPlaceOfRussian[lower]) return kPlaceOfRussian[lower];
  if (/^[a-z]$/.test(lower)) return "Key" + lower.toUpperCase();
  if (/^[0-9]$/.test(c)) return "Digit" + c;
  if (c === " ") return "Space";
  return "";
}

async function type(page, cdp, stroke) {
  if (stroke.press) {
    await page.keyboard.press(stroke.press);
  } else if (stroke.ctrl) {
    // Ctrl with the key place of a Latin letter while the layout types Cyrillic.
    const code = "Key" + stroke.ctrl;
    const key = kRussian[code];
    const common = { key, code, modifiers: 2, windowsVirtualKeyCode: stroke.ctrl.charCodeAt(0) };
    await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...common });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...common });
  } else {
    const c = stroke.char;
    const shift = c !== c.toLowerCase();
    const common = { key: c, code: placeOf(c), modifiers: shift ? 8 : 0 };
    await cdp.send("Input.dispatchKeyEvent", {
      type: "keyDown", text: c, unmodifiedText: c.toLowerCase(), ...common,
    });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...common });
  }
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

// The headless run of the same keys: its dumps, key codes and exit status.
function headlessRun(build, lab, keys, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const trace = path.join(dir, "trace");
  const result = spawnSync(path.join(build, lab, lab), [], {
    cwd: lab === "muxlab" ? path.join(kRepo, "muxlab", "data") : dir,
    env: {
      ...process.env, LABSCREEN_DRIVER: "headless", LABSCREEN_KEYS: keys,
      LABSCREEN_DUMP_DIR: dir, LABSCREEN_TRACE: trace,
    },
    stdio: ["ignore", "ignore", "pipe"],
    timeout: 60000,
  });
  if (result.error) throw result.error;
  const dumps = fs.readdirSync(dir).filter((f) => f.endsWith(".png")).sort();
  return { dumps: dumps.map((f) => path.join(dir, f)), codes: keyCodes(fs.readFileSync(trace, "utf8")), status: result.status };
}

function keyCodes(trace) {
  return trace.split("\n").filter((l) => l.startsWith("key\t")).map((l) => Number(l.split("\t")[2]));
}

function exitStatus(trace) {
  const line = trace.split("\n").find((l) => l.startsWith("exit\t"));
  return line === undefined ? null : Number(line.split("\t")[2]);
}

let artifacts = null;

// The canvas as the page shows it, scaled (a screenshot), or its own pixels when something
// covers it, against a 640x480 dump.
async function expectScreen(page, dumpFile, label, source = "screenshot") {
  const ref = decodePng(fs.readFileSync(dumpFile));
  const png = source === "screenshot"
    ? await page.locator("#screen").screenshot()
    : Buffer.from((await page.evaluate(() => document.getElementById("screen").toDataURL("image/png")))
      .split(",")[1], "base64");
  const shot = decodePng(png);
  const scale = shot.width / 640;
  if (!Number.isInteger(scale) || shot.height !== 480 * scale) {
    throw new Error(`${label}: canvas shown at ${shot.width}x${shot.height}, not a whole scale`);
  }
  let differ = 0, first = null;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const s = 4 * (y * shot.width + x);
      const r = 4 * (Math.floor(y / scale) * 640 + Math.floor(x / scale));
      if (shot.rgba[s] !== ref.rgba[r] || shot.rgba[s + 1] !== ref.rgba[r + 1] ||
          shot.rgba[s + 2] !== ref.rgba[r + 2]) {
        if (!first) first = [Math.floor(x / scale), Math.floor(y / scale)];
        ++differ;
      }
    }
  }
  if (differ) {
    artifacts ??= process.env.WEB_TEST_ARTIFACTS || fs.mkdtempSync(path.join(os.tmpdir(), "web-test-"));
    fs.mkdirSync(artifacts, { recursive: true });
    const base = path.join(artifacts, label.replace(/[^\w.-]+/g, "_"));
    fs.writeFileSync(base + "-browser.png", png);
    fs.copyFileSync(dumpFile, base + "-headless.png");
    throw new Error(`${label}: ${differ} screen pixels differ from ${path.basename(dumpFile)}` +
      ` (first at ${first}); pictures in ${artifacts}`);
  }
}

// Until the lab has taken `taken` key codes and waits (or polls) for the next, or has ended.
async function waitForProgram(page, taken, label) {
  try {
    await page.waitForFunction((n) => {
      const state = document.body.dataset.state;
      if (state === "finished" || state === "failed") return true;
      const ls = window.Module && window.Module.labscreen;
      return !!ls && ls.taken === n && ls.waiting !== "";
    }, taken, { timeout: 30000, polling: 10 });
  } catch (e) {
    const now = await page.evaluate(() => JSON.stringify(window.Module && window.Module.labscreen
      ? { taken: Module.labscreen.taken, waiting: Module.labscreen.waiting } : null));
    throw new Error(`${label}: the lab did not come to wait after ${taken} key codes (${now})`);
  }
  return page.evaluate(() => ({
    state: document.body.dataset.state,
    waiting: window.Module.labscreen ? window.Module.labscreen.waiting : "",
  }));
}

function canvasPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById("screen");
    const data = c.getContext("2d").getImageData(0, 0, 640, 480).data;
    let hash = 0;
    for (let i = 0; i < data.length; ++i) hash = (Math.imul(hash, 31) + data[i]) | 0;
    return hash;
  });
}

// The full-screen button and Alt+Enter switch full screen; the keys still reach the lab
// (the key codes of the run show that Alt+Enter itself is not passed on).
async function checkFullscreen(page, label) {
  const now = () => page.evaluate(() => ({
    full: document.fullscreenElement ? document.fullscreenElement.id : null,
    focused: document.activeElement ? document.activeElement.id : null,
  }));
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  let state = await now();
  if (state.full !== "stage" || state.focused !== "screen") {
    throw new Error(`${label}: full screen by the button: ${JSON.stringify(state)}`);
  }
  await page.keyboard.press("Alt+Enter");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  state = await now();
  if (state.focused !== "screen") throw new Error(`${label}: focus lost after full screen`);
}

async function runLab(browser, base, build, work, session, report) {
  const { lab } = session;
  const page = await browser.newPage({ viewport: { width: 1360, height: 1120 } });
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => m.type() === "error" && problems.push(`console: ${m.text()}`));
  const cdp = await page.context().newCDPSession(page);

  const started = Date.now();
  await page.goto(`${base}/${lab}.html?trace`);
  for (const [r, run] of session.runs.entries()) {
    const label = `${lab} run ${r + 1}`;
    const keys = run.steps.map((s) => s.keys).join("");
    const ref = headlessRun(build, lab, keys, path.join(work, `${lab}-${r + 1}`));
    if (ref.status !== (run.exit ?? 3)) {
      throw new Error(`${label}: headless run ended with status ${ref.status}`);
    }
    if (r > 0) {
      await Promise.all([page.waitForNavigation(), page.click("#restart")]);
    }
    let taken = 0;
    await waitForProgram(page, 0, label);
    if (r === 0) {
      const ls = await page.evaluate(() => ({
        firstFrameMs: Module.labscreen.firstFrameMs,
        width: getComputedStyle(document.getElementById("screen")).width,
        focused: document.activeElement && document.activeElement.id,
      }));
      if (ls.focused !== "screen") throw new Error(`${label}: the canvas has no focus after load`);
      report.push(`${lab}: first frame ${ls.firstFrameMs.toFixed(0)} ms after navigation, ` +
        `canvas ${ls.width} wide`);
    }
    if (r === 0 && session.fullscreen) await checkFullscreen(page, label);
    await expectScreen(page, ref.dumps[0], `${label} start`);
    for (const step of run.steps) {
      let blinkSeen = false;
      for (const stroke of keystrokes(step.keys)) {
        await type(page, cdp, stroke);
        taken += stroke.codes;
        const now = await waitForProgram(page, taken, label);
        if (now.state !== "running") break;
        if (step.blink) {
          if (now.waiting === "poll" && !blinkSeen) {
            // The caption changes while the lab polls the keyboard.
            const first = await canvasPixels(page);
            for (let t = 0; t < 20 && !blinkSeen; ++t) {
              await page.waitForTimeout(50);
              blinkSeen = (await canvasPixels(page)) !== first;
            }
            if (!blinkSeen) throw new Error(`${label}: the caption does not blink while the lab polls`);
          }
        } else if (now.waiting === "key") {
          await expectScreen(page, ref.dumps[taken], `${label} after ${taken} codes`);
        }
      }
      if (step.blink && !blinkSeen) throw new Error(`${label}: no blinking caption met`);
    }
    const state = await page.evaluate(() => document.body.dataset.state);
    const trace = await page.evaluate(() => Module.FS.readFile("/trace.txt", { encoding: "utf8" }));
    const codes = keyCodes(trace);
    if (codes.join(",") !== ref.codes.join(",")) {
      throw new Error(`${label}: key codes ${codes} in the browser, ${ref.codes} headless`);
    }
    if (run.exit === undefined) {
      if (state !== "running") throw new Error(`${label}: the lab ended (${state})`);
    } else {
      if (state !== "finished") throw new Error(`${label}: no "work finished" state (${state})`);
      if (exitStatus(trace) !== run.exit) throw new Error(`${label}: exit status ${exitStatus(trace)}`);
      if (!(await page.locator("#restart").isVisible())) throw new Error(`${label}: no restart button`);
      await expectScreen(page, ref.dumps[ref.dumps.length - 1], `${label} end`, "canvas");
    }
  }
  report.push(`${lab}: ${session.runs.length} run(s) in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (problems.length) throw new Error(`${lab}: ${problems.join("; ")}`);
  return page;
}

// Main-thread time of the page while the lab waits for a key.
async function idleCpu(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const t0 = Date.now(), b0 = await busy();
  await page.waitForTimeout(seconds * 1000);
  return (await busy() - b0) / ((Date.now() - t0) / 1000);
}

async function main() {
  const [site, build] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site || !build) {
    console.error("usage: node web-test.mjs SITE_DIR NATIVE_BUILD_DIR");
    process.exit(2);
  }
  const executablePath = process.env.CHROMIUM || findOnPath(["chromium", "chromium-browser"]);
  if (!executablePath) throw new Error("web-test: no chromium on PATH");
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-ref-"));
  const root = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath,
    chromiumSandbox: !root,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
  const report = [];
  let passed = 0, failed = 0;
  try {
    for (const session of kSessions) {
      try {
        const page = await runLab(browser, base, build, work, session, report);
        if (session.lab === "muxlab") {
          const cpu = await idleCpu(page, 2);
          report.push(`muxlab: main thread busy ${(100 * cpu).toFixed(1)} % while waiting for a key`);
          if (cpu > 0.2) throw new Error(`muxlab: waiting for a key keeps the page busy (${cpu})`);
        }
        await page.close();
        console.log(`ok   ${session.lab}`);
        ++passed;
      } catch (e) {
        console.log(`FAIL ${session.lab}: ${e.message}`);
        ++failed;
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  for (const line of report) console.log(`  ${line}`);
  console.log(`web-test: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
