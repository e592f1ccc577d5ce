// The browser edition in Chromium: each lab gets the keys of a headless run and the canvas as
// shown must equal the headless dumps pixel for pixel at every key wait. The keys come as a
// keyboard sends them (Cyrillic as key events with text, Ctrl+letters from a Russian layout),
// or on a touch phone from the on-screen keys and the text field alone. Besides: the screen's
// size in a table of windows, the single-file editions from file://, the folder site from
// file://, a replaced FAQ.RES, offline use through the service worker, full screen with Esc
// for the lab, F5 and Ctrl+R.
//   node web-test.mjs SITE_DIR NATIVE_BUILD_DIR
// CHROMIUM names the browser (default: chromium on PATH); WEB_TEST_ARTIFACTS keeps the
// screenshots of a failed comparison (default: a temporary folder); WEB_TEST_ONLY=WORD runs
// only the checks whose names hold WORD.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import zlib from "node:zlib";

import { launchChromium, watch } from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { serve } from "./serve.mjs";

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const kDesktop = { viewport: { width: 1360, height: 1120 } };
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The right answers of variant 1 of the control questions with the shuffle of seed 0.
const kVariant1 = [1, 1, 2, 2, 3, 3, 2, 1, 3, 2];

// One page per lab; a later run starts with the page's restart button after the lab ended.
// A blink step types its keys while a caption blinks: its screens depend on the moment of
// the key and are not compared, but the key codes are. `input: "touch"` taps the key bar and
// types letters into the text field (an `ime` step through an input method's composition).
const kSessions = [
  {
    name: "muxlab",
    lab: "muxlab",
    runs: [
      // Cyrillic echo on the title page, keys without a character on the contents page,
      // two pages of section 1, back to the contents page and out.
      { steps: [{ keys: "жё{Enter}{Up}{F1}{Ctrl+A}1{Enter}{Enter}{Enter}0{Esc}" }], exit: 0 },
      // A task from FAQ.RES; the answer line edited with Backspace and Ctrl+A.
      { steps: [{ keys: "{Enter}01{Enter}жё{Bksp}ж{Ctrl+A}2430{Enter}" }] },
    ],
    reload: true,
  },
  {
    name: "biplab",
    lab: "biplab",
    fullscreen: true,
    runs: [{ steps: [{ keys: "{Enter}{Enter}{Enter}1{Enter}{Enter}{Esc} 5" }], exit: 0 }],
  },
  {
    name: "faultlab",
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
  {
    // The English edition (?lang=en): biplab, muxlab's English question bank (and faultlab's
    // single file below).
    name: "biplab in English",
    lab: "biplab",
    lang: "en",
    runs: [{ steps: [{ keys: "{Enter}{Enter}{Enter}1{Enter}{Enter}{Esc} 5" }], exit: 0 }],
  },
  {
    name: "muxlab in English",
    lab: "muxlab",
    lang: "en",
    seed: 0,
    runs: [{ steps: [{ keys: "{Enter}{Enter}1{Enter}1{Enter}" }] }],
  },
  {
    // Variant 1 of the control questions on a phone: wrong answers in Cyrillic (one of them
    // mistyped and mended, one through an input method), then the right one.
    name: "muxlab on a phone",
    lab: "muxlab",
    context: kPhone,
    input: "touch",
    seed: 0,
    runs: [{
      steps: [
        { keys: "{Enter}{Enter}1{Enter}" },
        ...kVariant1.flatMap((right, i) => [
          i === 2 ? { keys: "нет", ime: true } : { keys: i % 2 ? "Ёлка" : "нит{Bksp}{Bksp}ет" },
          { keys: `{Enter}${right}{Enter}{Enter}` },
        ]),
        { keys: "{Enter}{Esc}" },
      ],
      exit: 0,
    }],
  },
  {
    // A Cyrillic name, a task of exercise 1: bits typed, the cursor moved with the arrows, a
    // bit mended with Backspace; the free part of exercise 4 with the arrows and Space; the
    // alarm map of exercise 9, its fields chosen with the arrows and digits.
    name: "practicelab",
    lab: "practicelab",
    runs: [{
      steps: [{ keys: "Иванов Пётр{Enter}1" }, { keys: "1101{Left}{Left}0{Right}1{Bksp}1111{Enter}{Esc}" },
        { keys: "4{Space}{Right}{Down}{Space}{Enter}{Esc}" },
        { keys: "9{Right}{Right}{Right}1{Down}0{Right}2{Up}{Enter}{Esc}{Esc}" }],
      exit: 0,
    }],
  },
  {
    // The same on a phone: the name through the text field, the rest from the key bar with
    // its arrows and Tab (exercise 3 has three fields).
    name: "practicelab on a phone",
    lab: "practicelab",
    context: kPhone,
    input: "touch",
    runs: [{
      steps: [{ keys: "Иванов Пётр" }, { keys: "{Enter}3" },
        { keys: "0101{Left}1{Tab}11{Tab}{Up}0{Enter}{Esc}{Esc}" }],
      exit: 0,
    }],
  },
  {
    name: "biplab on a phone",
    lab: "biplab",
    context: kPhone,
    input: "touch",
    runs: [{ steps: [{ keys: "{Enter}{Enter}{Enter}1{Enter}{Enter}{Esc}{Space}5" }], exit: 0 }],
  },
];

// The single-file editions opened from the disk.
const kSingleSessions = [
  { lab: "muxlab", runs: [{ steps: [{ keys: "{Enter}01{Enter}жё{Bksp}ж{Ctrl+A}2430{Enter}" }] }] },
  { lab: "biplab", runs: [{ steps: [{ keys: "{Enter}{Enter}{Enter}1{Enter}{Esc} 5" }], exit: 0 }] },
  { lab: "faultlab", runs: [{ steps: [{ keys: "{Enter}x{Enter}{Enter}1" }, { keys: "9" }], exit: 0 }] },
  { lab: "practicelab", runs: [{ steps: [{ keys: "Я{Enter}2" }, { keys: "10{Enter}{Esc}{Esc}" }], exit: 0 }] },
  { lab: "biplab", lang: "en", runs: [{ steps: [{ keys: "{Enter}{Enter}{Enter}1{Enter}{Esc} 5" }], exit: 0 }] },
].map((s) => ({ ...s, name: `${s.lab} single file${s.lang ? ` (${s.lang})` : ""}`, single: true }));

// true when every verdict is, else the first that is not.
const all = (...verdicts) => verdicts.find((v) => v !== true) ?? true;

// Windows the screen must fill: [width, height, device pixel ratio, touch, check].
const kViewports = [
  [390, 844, 3, true, (m) => all(m.width >= 389.6 || `not the full width (${m.width})`,
    m.header <= 64 || `the header takes ${m.header} px`)],
  [844, 390, 3, true, (m) => all(m.keysBeside || "the keys are not beside the screen",
    m.keysWidth <= 0.3 * 844 || `the key bar takes ${m.keysWidth} px of the width`)],
  [1024, 768, 2, true, (m) => m.keysBelow || "the keys are not under the screen"],
  [1536, 864, 1.25, false, (m) => (m.cssScale >= 1.5 && m.cssScale <= 1.7) || `scale ${m.cssScale}`],
  [1280, 645, 1.5, false, (m) => m.cssScale > 1.1 || `scale ${m.cssScale}`],
  [1920, 1080, 1, false, (m) => m.cssScale === 2 || `scale ${m.cssScale}`],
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
for (let i = 1; i <= 9; ++i) kNamed[`F${i}`] = [`F${i}`, 2];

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

// The same keys on a touch screen: the bar's keys tapped, runs of letters typed into the
// text field (composed by an input method when `ime`).
const kBarKeys = {
  Enter: "Enter", Escape: "Escape", Backspace: "Backspace", " ": "Space", Tab: "Tab",
  ArrowLeft: "ArrowLeft", ArrowRight: "ArrowRight", ArrowUp: "ArrowUp", ArrowDown: "ArrowDown",
};
function touchStrokes(script, ime) {
  const out = [];
  for (const s of keystrokes(script)) {
    const bar = s.press ? kBarKeys[s.press] : /^[0-9 ]$/.test(s.char ?? "") ? kBarKeys[s.char] ?? s.char : null;
    if (bar) out.push({ tap: bar, codes: s.codes });
    else if (s.char && out.length && out[out.length - 1].text !== undefined) {
      out[out.length - 1].text += s.char;
      ++out[out.length - 1].codes;
    } else if (s.char) out.push({ text: s.char, codes: 1, ime });
    else throw new Error(`web-test: ${JSON.stringify(s)} has no on-screen key`);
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

const fieldOpened = new WeakSet();

async function type(page, cdp, stroke) {
  if (stroke.tap) {
    await page.tap(`#keybar [data-key="${stroke.tap}"]`);
  } else if (stroke.text !== undefined) {
    if (await page.evaluate(() => document.activeElement.id) !== "textinput") {
      // Once open, the field keeps the focus (and the device its keyboard) while keys are tapped.
      if (fieldOpened.has(page)) throw new Error("the text field lost the focus to a tapped key");
      fieldOpened.add(page);
      await page.tap("#keyboard");
      const focused = await page.evaluate(() => document.activeElement.id);
      if (focused !== "textinput") throw new Error(`"Клавиатура" did not focus the text field (${focused})`);
    }
    if (stroke.ime) {
      // An input method shows the word as it grows, then commits it.
      const letters = [...stroke.text];
      for (let n = 1; n <= letters.length; ++n) {
        const text = letters.slice(0, n).join("");
        await cdp.send("Input.imeSetComposition", { text, selectionStart: n, selectionEnd: n });
      }
    }
    // Text without key events, as on-screen keyboards and autocorrect deliver it (or the
    // input method's commit).
    await cdp.send("Input.insertText", { text: stroke.text });
  } else if (stroke.press) {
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

// The headless run of the same keys: its dumps, key codes and exit status.
function headlessRun(build, lab, keys, dir, { seed, lang, data = path.join(kRepo, "muxlab", "data") } = {}) {
  fs.mkdirSync(dir, { recursive: true });
  const trace = path.join(dir, "trace");
  const env = {
    ...process.env, LABSCREEN_DRIVER: "headless", LABSCREEN_KEYS: keys,
    LABSCREEN_DUMP_DIR: dir, LABSCREEN_TRACE: trace,
  };
  if (seed !== undefined) env.LABSCREEN_SEED = String(seed);
  env.LABSCREEN_LANG = lang ?? "";
  const result = spawnSync(path.join(build, lab, lab), [], {
    cwd: lab === "muxlab" ? data : dir, env, stdio: ["ignore", "ignore", "pipe"], timeout: 60000,
  });
  if (result.error) throw result.error;
  const dumps = fs.readdirSync(dir).filter((f) => f.endsWith(".png")).sort();
  const text = fs.readFileSync(trace, "utf8");
  return { dumps: dumps.map((f) => path.join(dir, f)), codes: keyCodes(text), status: result.status, trace: text };
}

function keyCodes(trace) {
  return trace.split("\n").filter((l) => l.startsWith("key\t")).map((l) => Number(l.split("\t")[2]));
}

function exitStatus(trace) {
  const line = trace.split("\n").find((l) => l.startsWith("exit\t"));
  return line === undefined ? null : Number(line.split("\t")[2]);
}

let artifacts = null;

function keepPictures(label, png, dumpFile) {
  artifacts ??= process.env.WEB_TEST_ARTIFACTS || fs.mkdtempSync(path.join(os.tmpdir(), "web-test-"));
  fs.mkdirSync(artifacts, { recursive: true });
  const base = path.join(artifacts, label.replace(/[^\w.-]+/g, "_"));
  fs.writeFileSync(base + "-browser.png", png);
  fs.copyFileSync(dumpFile, base + "-headless.png");
  return artifacts;
}

// The window's device pixels (a screenshot) and the canvas's box in them. Browsers snap a
// box to device pixels in their own way, so the box may be a device pixel off: crop(dx, dy)
// cuts the canvas out at such an offset.
async function canvasScreenshot(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    const d = devicePixelRatio;
    return { x: Math.round(r.left * d), y: Math.round(r.top * d), w: Math.round(r.width * d),
      h: Math.round(r.height * d), d };
  });
  // Layout sizes are multiples of 1/64 CSS px: 1280 device px at a ratio of 3 cannot be shown
  // exactly, and the browser scales by a hair less than 2.
  const exact = Number.isInteger((box.w / box.d) * 64) && Number.isInteger((box.h / box.d) * 64);
  const png = await page.screenshot();
  const whole = decodePng(png);
  const crop = (dx, dy) => {
    const x0 = box.x + dx, y0 = box.y + dy;
    if (x0 < 0 || y0 < 0 || x0 + box.w > whole.width || y0 + box.h > whole.height) return null;
    const rgba = new Uint8Array(box.w * box.h * 4);
    for (let y = 0; y < box.h; ++y) {
      const from = 4 * ((y0 + y) * whole.width + x0);
      rgba.set(whole.rgba.subarray(from, from + 4 * box.w), 4 * y * box.w);
    }
    return { width: box.w, height: box.h, rgba, exact };
  };
  if (!crop(0, 0)) throw new Error(`the canvas (${JSON.stringify(box)}) is not inside the window`);
  return { png, crop };
}

const kPalette = new Set(["0,0,0", "0,0,170", "0,170,0", "0,170,170", "170,0,0", "170,0,170",
  "170,85,0", "170,170,170", "85,85,85", "85,85,255", "85,255,85", "85,255,255", "255,85,85",
  "255,85,255", "255,255,85", "255,255,255"]);

// Pixels of a shown picture that differ from a 640x480 dump. At a whole scale shown exactly
// every device pixel is compared. Otherwise the device pixel at the middle of each screen pixel
// must have its colour or (the browser rounds the scale its own way) a neighbour's, and no
// device pixel may be a blend; the edges are left out (below).
function compareShot(shot, ref) {
  const scale = shot.width / 640;
  const whole = Number.isInteger(scale) && shot.height === 480 * scale && shot.exact !== false;
  let differ = 0, first = null;
  const same = (s, r) => shot.rgba[s] === ref.rgba[r] && shot.rgba[s + 1] === ref.rgba[r + 1] &&
    shot.rgba[s + 2] === ref.rgba[r + 2];
  if (whole) {
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const r = 4 * (Math.floor(y / scale) * 640 + Math.floor(x / scale));
        if (!same(4 * (y * shot.width + x), r)) {
          first ??= [Math.floor(x / scale), Math.floor(y / scale)];
          ++differ;
        }
      }
    }
    return { differ, first };
  }
  const sy = shot.height / 480;
  const near = (s, x, y) => {
    for (let j = Math.max(0, y - 1); j <= Math.min(479, y + 1); ++j) {
      for (let i = Math.max(0, x - 1); i <= Math.min(639, x + 1); ++i) {
        if (same(s, 4 * (j * 640 + i))) return true;
      }
    }
    return false;
  };
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const dx = Math.min(shot.width - 1, Math.floor((x + 0.5) * scale));
      const dy = Math.min(shot.height - 1, Math.floor((y + 0.5) * sy));
      if (dx < 2 || dy < 2 || dx >= shot.width - 2 || dy >= shot.height - 2) continue;
      const s = 4 * (dy * shot.width + dx);
      if (!same(s, 4 * (y * 640 + x)) && !near(s, x, y)) {
        first ??= [x, y];
        ++differ;
      }
    }
  }
  // (The outermost two device pixels may be the page around the canvas: Chromium places a
  // canvas at such a scale up to a device pixel off its layout box.)
  for (let y = 2; y < shot.height - 2; ++y) {
    for (let x = 2; x < shot.width - 2; ++x) {
      const p = 4 * (y * shot.width + x);
      if (!kPalette.has(`${shot.rgba[p]},${shot.rgba[p + 1]},${shot.rgba[p + 2]}`)) {
        first ??= [x, y, "blended"];
        ++differ;
      }
    }
  }
  return { differ, first };
}

// The canvas as the page shows it (a screenshot at the device's pixels), or its own pixels,
// against a 640x480 dump.
async function expectScreen(page, dumpFile, label, source = "screenshot") {
  const ref = decodePng(fs.readFileSync(dumpFile));
  let png, result;
  if (source === "screenshot") {
    let crop;
    ({ png, crop } = await canvasScreenshot(page));
    const shot = crop(0, 0);
    if (Math.abs(shot.height - (480 * shot.width) / 640) > 1.5) {
      throw new Error(`${label}: canvas shown at ${shot.width}x${shot.height}, not 4:3`);
    }
    const offsets = [[0, 0]];
    for (let dy = -2; dy <= 2; ++dy) for (let dx = -2; dx <= 2; ++dx) if (dx || dy) offsets.push([dx, dy]);
    for (const [dx, dy] of offsets) {
      const moved = crop(dx, dy);
      const r = moved ? compareShot(moved, ref) : null;
      if (r && (!result || r.differ < result.differ)) result = r;
      if (result.differ === 0) break;
    }
  } else {
    png = Buffer.from((await page.evaluate(() => document.getElementById("screen").toDataURL("image/png")))
      .split(",")[1], "base64");
    result = compareShot(decodePng(png), ref);
  }
  if (result.differ) {
    const where = keepPictures(label, png, dumpFile);
    throw new Error(`${label}: ${result.differ} screen pixels differ from ${path.basename(dumpFile)}` +
      ` (first at ${result.first}); pictures in ${where}`);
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

const fullscreenNow = (page) => page.evaluate(() => ({
  full: document.fullscreenElement ? document.fullscreenElement.id : null,
  focused: document.activeElement ? document.activeElement.id : null,
  locked: document.body.dataset.escLocked ?? null,
  hint: document.getElementById("fullscreen-hint").hidden ? "" :
    document.getElementById("fullscreen-hint").textContent,
}));

// Full screen by the button, out by Alt+Enter and in again by it; Keyboard Lock keeps Esc for
// the lab and the page says how to leave. The run then goes on in full screen.
async function enterFullscreen(page, label) {
  await page.click("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  let state = await fullscreenNow(page);
  if (state.full !== "work" || state.focused !== "screen") {
    throw new Error(`${label}: full screen by the button: ${JSON.stringify(state)}`);
  }
  await page.waitForFunction(() => document.body.dataset.escLocked !== undefined, null, { timeout: 5000 });
  state = await fullscreenNow(page);
  if (state.locked !== "true" || !/удерживайте Esc/.test(state.hint)) {
    throw new Error(`${label}: no Keyboard Lock for Esc in full screen: ${JSON.stringify(state)}`);
  }
  await page.keyboard.press("Alt+Enter");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  state = await fullscreenNow(page);
  if (state.focused !== "screen") throw new Error(`${label}: focus lost after full screen`);
  await page.keyboard.press("Alt+Enter");
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
}

async function leaveFullscreen(page, label) {
  const state = await fullscreenNow(page);
  if (state.full !== "work") throw new Error(`${label}: full screen ended during the run (Esc?)`);
  await page.click("#leave-fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
}

// F5 and Ctrl+R (Ctrl with the key place of R while the layout types Cyrillic) reload the
// page; the lab starts again and has not seen them.
async function checkReload(page, cdp, label) {
  for (const [name, send] of [
    ["F5", () => page.keyboard.press("F5")],
    ["Ctrl+R", () => type(page, cdp, { ctrl: "R" })],
  ]) {
    const before = await page.evaluate(() => Module.labscreen.taken);
    await Promise.all([page.waitForNavigation({ timeout: 10000 }), send()]).catch(() => {
      throw new Error(`${label}: ${name} does not reload the page (${before} codes taken)`);
    });
    await waitForProgram(page, 0, `${label} after ${name}`);
    const kind = await page.evaluate(() => performance.getEntriesByType("navigation")[0].type);
    if (kind !== "reload") throw new Error(`${label}: ${name} led to a ${kind}`);
  }
}

function pageUrl(base, session) {
  const file = session.single ? `${session.lab}-single.html` : `${session.lab}.html`;
  const query = session.seed === undefined ? "?trace" : `?trace&seed=${session.seed}`;
  return `${base}/${file}${query}${session.lang ? `&lang=${session.lang}` : ""}`;
}

async function newPage(browser, options, problems) {
  const context = await browser.newContext(options ?? kDesktop);
  const page = await context.newPage();
  watch(page, problems);
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

async function runLab(browser, base, build, work, session, report) {
  const { lab, name } = session;
  const problems = [];
  const { context, page, cdp } = await newPage(browser, session.context, problems);
  const touch = session.input === "touch";

  const started = Date.now();
  await page.goto(pageUrl(base, session));
  for (const [r, run] of session.runs.entries()) {
    const label = `${name} run ${r + 1}`;
    const keys = run.steps.map((s) => s.keys).join("");
    const ref = headlessRun(build, lab, keys, path.join(work, `${name}-${r + 1}`.replace(/\W+/g, "-")),
      { seed: session.seed, lang: session.lang, data: session.data });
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
        keybar: !document.getElementById("keybar").hidden,
      }));
      if (!touch && ls.focused !== "screen") throw new Error(`${label}: the canvas has no focus after load`);
      if (touch !== ls.keybar) throw new Error(`${label}: key bar ${ls.keybar ? "shown" : "hidden"}`);
      report.push(`${name}: first frame ${ls.firstFrameMs.toFixed(0)} ms after navigation, ` +
        `canvas ${ls.width} wide`);
    }
    if (r === 0 && session.lang) {
      const lang = await page.evaluate(() => document.documentElement.lang);
      if (lang !== session.lang) throw new Error(`${label}: the page is marked lang="${lang}"`);
      // The page's own words and title in English too (the single file carries them inline).
      if (lang === "en") checkEnglishWords(await pageWords(page), ["On-screen keys", "Page text"], label);
    }
    if (r === 0 && session.fullscreen) await enterFullscreen(page, label);
    await expectScreen(page, ref.dumps[0], `${label} start`);
    for (const step of run.steps) {
      let blinkSeen = false;
      const strokes = touch ? touchStrokes(step.keys, step.ime) : keystrokes(step.keys);
      for (const stroke of strokes) {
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
          // On the phone the shown picture is checked at the start; each step, the canvas.
          await expectScreen(page, ref.dumps[taken], `${label} after ${taken} codes`,
            touch ? "canvas" : "screenshot");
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
    if (session.fullscreen && r === 0) await leaveFullscreen(page, label);
    if (run.exit === undefined) {
      if (state !== "running") throw new Error(`${label}: the lab ended (${state})`);
    } else {
      if (state !== "finished") throw new Error(`${label}: no "work finished" state (${state})`);
      if (exitStatus(trace) !== run.exit) throw new Error(`${label}: exit status ${exitStatus(trace)}`);
      if (!(await page.locator("#restart").isVisible())) throw new Error(`${label}: no restart button`);
      await expectScreen(page, ref.dumps[ref.dumps.length - 1], `${label} end`, "canvas");
    }
  }
  if (session.reload) await checkReload(page, cdp, name);
  report.push(`${name}: ${session.runs.length} run(s) in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (problems.length) throw new Error(`${name}: ${problems.join("; ")}`);
  return { context, page };
}

// The page's text on a muxlab page: a sentence selected with the mouse over the canvas is
// found in the page's text (Module.labscreen.pageText), Ctrl+C copies it, the panel "Текст
// страницы" has it as one paragraph, and the keys still reach the lab.
async function checkPageText(browser, base, report) {
  const label = "muxlab page text";
  const sentence = "Группа транспортных блоков TUG 2 - это структура, которая образуется путем " +
    "побайтного объединения трех различных транспортных блоков TU 12 в одну группу.";
  const flat = (s) => s.replace(/\s+/g, " ").trim();
  const problems = [];
  const { context, page } = await newPage(browser, kDesktop, problems);
  try {
    await page.goto(`${base}/muxlab.html`);
    await waitForProgram(page, 0, label);
    // Title page, contents, section 5: its second page is running text.
    let taken = 0;
    for (const key of ["Enter", "5", "Enter"]) {
      await page.keyboard.press(key);
      await waitForProgram(page, ++taken, label);
    }
    const lang = await page.evaluate(() => document.documentElement.lang);
    if (lang !== "ru") throw new Error(`${label}: the page is marked lang="${lang}"`);
    const span = async (start) => {
      const found = page.locator("#screen-text span").filter({ hasText: start }).first();
      await found.waitFor({ timeout: 5000 });
      return found.boundingBox();
    };
    const first = await span("Группа транспортных блоков TUG 2");
    const last = await span("в одну группу.");
    // Each text covers its place on the canvas: the first line stands at (20, 100).
    const canvasBox = await page.locator("#screen").boundingBox();
    const scale = canvasBox.width / 640;
    const off = Math.max(Math.abs(first.x - (canvasBox.x + 20 * scale)),
      Math.abs(first.y - (canvasBox.y + 100 * scale)), Math.abs(first.height - 8 * scale));
    if (off > 1) throw new Error(`${label}: the first line's text is ${off} px off its place`);
    await page.mouse.move(first.x + 1, first.y + first.height / 2);
    await page.mouse.down();
    await page.mouse.move(last.x + last.width / 2, last.y + last.height / 2, { steps: 5 });
    await page.mouse.move(last.x + last.width - 1, last.y + last.height / 2, { steps: 2 });
    await page.mouse.up();
    const now = await page.evaluate(() => ({
      selected: String(window.getSelection()),
      pageText: Module.labscreen.pageText,
      focused: document.activeElement && document.activeElement.id,
    }));
    if (flat(now.selected) !== sentence) {
      throw new Error(`${label}: selected "${flat(now.selected)}"`);
    }
    if (!flat(now.pageText).includes(flat(now.selected))) {
      throw new Error(`${label}: the selection is not in the page's text`);
    }
    if (now.focused !== "screen") throw new Error(`${label}: focus on ${now.focused} after selecting`);
    // Ctrl+C stays with the page: it copies the selection, or with none the page's text, and
    // the lab never sees it.
    await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: base });
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    await page.keyboard.press("Control+c");
    if (flat(await clipboard()) !== sentence) throw new Error(`${label}: Ctrl+C copied "${await clipboard()}"`);
    await page.evaluate(() => window.getSelection().removeAllRanges());
    await page.keyboard.press("Control+c");
    if ((await clipboard()) !== now.pageText) throw new Error(`${label}: Ctrl+C without a selection`);
    const codes = await page.evaluate(() => Module.labscreen.taken);
    if (codes !== taken) throw new Error(`${label}: the lab took Ctrl+C (${codes} codes)`);

    await page.click("#page-text-button");
    // The window has room for both: the panel stands beside the screen, not over it.
    await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().right <=
      document.getElementById("page-text").getBoundingClientRect().left + 0.5, null, { timeout: 5000 })
      .catch(() => { throw new Error(`${label}: the panel covers the screen though the window has room`); });
    const paragraphs = await page.locator("#page-text p").allTextContents();
    if (!paragraphs.includes(sentence)) {
      throw new Error(`${label}: the panel has no paragraph "${sentence}"`);
    }
    // The keys still go to the lab: Enter shows the next page, whose text the panel follows.
    await page.keyboard.press("Enter");
    await waitForProgram(page, ++taken, label);
    await page.waitForFunction((s) => !document.getElementById("page-text").textContent.includes(s),
      sentence, { timeout: 5000 });
    report.push(`${label}: selected ${[...now.selected].length} characters; the panel has ` +
      `${paragraphs.length} paragraphs`);
  } finally {
    await context.close();
  }
  if (problems.length) throw new Error(`${label}: ${problems.join("; ")}`);
}

// The results page on a phone: a record with a long name keeps the page within the screen's
// width (the table scrolls in its own box if it must).
async function checkResultsOnPhone(browser, base, report) {
  const problems = [];
  const { context, page } = await newPage(browser, kPhone, problems);
  try {
    await page.goto(`${base}/results.html`);
    await page.evaluate(() => {
      localStorage.setItem(MuxlabJournal.key, JSON.stringify([{ when: "2026-12-21 10:15:00",
        name: "Константинопольский Александр", label: "Вариант 3", asked: 10, right: 9, seconds: 754 }]));
    });
    await page.reload();
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    if (width > 390) throw new Error(`results page: ${width} px wide on a 390 px phone`);
    report.push(`results page on a 390 px phone: ${width} px wide`);
  } finally {
    await context.close();
  }
  if (problems.length) throw new Error(`results page: ${problems.join("; ")}`);
}

// Main-thread time of the page while the lab waits for a key.
// The toolbar's language switch: a page without ?lang is Russian; the switch starts the lab
// anew in English (lang="en"), and the choice is remembered by the next page without ?lang.
async function checkLanguageSwitch(browser, base, report) {
  const problems = [];
  const { context, page } = await newPage(browser, kDesktop, problems);
  try {
    const lang = () => page.evaluate(() => document.documentElement.lang);
    await page.goto(`${base}/faultlab.html`);
    if ((await lang()) !== "ru") throw new Error(`language: the page starts as lang="${await lang()}"`);
    await Promise.all([page.waitForNavigation(), page.click("#lang-switch")]);
    if ((await lang()) !== "en") throw new Error("language: the switch does not make the page English");
    await waitForProgram(page, 0, "language switch");
    const env = await page.evaluate(() => Module.ENV.LABSCREEN_LANG);
    if (env !== "en") throw new Error(`language: LABSCREEN_LANG is ${env}`);
    await page.goto(`${base}/biplab.html`);
    if ((await lang()) !== "en") throw new Error("language: the choice is not remembered");
    const label = await page.locator("#lang-switch").textContent();
    if (label !== "Русский") throw new Error(`language: the switch back reads "${label}"`);
    if (problems.length) throw new Error(`language switch: ${problems.join("; ")}`);
    report.push("language switch: English chosen, remembered on another lab's page");
  } finally {
    await context.close();
  }
}

// The page's own words as a reader meets them: its texts, title, aria-label and placeholder
// values in the page's language (not the switch to the other one, not the lab's screen).
function pageWords(page) {
  return page.evaluate(() => {
    const lang = document.documentElement.lang;
    const own = (el) => el && !el.closest("script, style, #screen-text, #page-text > div") &&
      el.closest("[lang]").lang === lang;
    const words = [];
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const t = n.data.replace(/\s+/g, " ").trim();
      if (t && own(n.parentElement)) words.push(t);
    }
    for (const el of document.querySelectorAll("[title], [aria-label], [placeholder]")) {
      if (!own(el)) continue;
      for (const a of ["title", "aria-label", "placeholder"]) {
        if (el.hasAttribute(a)) words.push(el.getAttribute(a));
      }
    }
    return { lang, title: document.title, words };
  });
}
const kRussianLetters = /[\u0400-\u04ff]/;
// An English page holds no Russian word of its own, and holds `expected`.
function checkEnglishWords(got, expected, label) {
  if (got.lang !== "en") throw new Error(`${label}: the page is marked lang="${got.lang}"`);
  const russian = got.words.filter((w) => kRussianLetters.test(w));
  if (russian.length) throw new Error(`${label}: Russian words left: ${JSON.stringify(russian)}`);
  const missing = expected.filter((w) => !got.words.includes(w));
  if (missing.length) throw new Error(`${label}: no ${JSON.stringify(missing)}`);
}

// The pages' own words: Russian without ?lang (as the pages were written), English with
// ?lang=en from the catalogue (po/en.po), the titles too; links keep the language.
async function checkPageWords(browser, base, report) {
  const pages = [
    {
      file: "index.html",
      ru: { title: "Лабораторные работы: цифровые системы передачи PDH и SDH",
        words: ["Лабораторные работы", "Формирование структуры мультиплексирования SDH",
          "Каждую работу можно скачать одним файлом и открыть с диска без сервера:"] },
      en: { title: "Laboratory exercises: PDH and SDH digital transmission systems",
        words: ["Laboratory exercises", "Building the SDH multiplexing structure",
          "Each lab can be downloaded as a single file and opened from a disk without a server:"] },
      links: ["muxlab.html", "practicelab.html"],
    },
    {
      file: "practicelab.html",
      ru: { title: "Практикум по SDH: контроль ошибок, указатели, аварии",
        words: ["Экранные клавиши", "Пробел", "Забой", "Вверх", "Клавиатура", "Набор букв и цифр",
          "Текст страницы", "?seed=СЛОВО", "← Все работы"] },
      en: { title: "SDH practice: error monitoring, pointers, alarms",
        words: ["On-screen keys", "Space", "Backspace", "Up", "Keyboard", "Letters and digits",
          "Page text", "?seed=WORD", "← All labs"] },
      links: ["index.html", "results.html"],
    },
    {
      file: "results.html",
      ru: { title: "Результаты: Формирование структуры мультиплексирования SDH",
        words: ["Результаты", "Дата и время", "Правильно", "Скачать CSV", "Очистить"] },
      en: { title: "Results: Building the SDH multiplexing structure",
        words: ["Results", "Date and time", "Right", "Download CSV", "Clear"] },
      links: ["muxlab.html"],
    },
  ];
  const problems = [];
  for (const lang of ["ru", "en"]) {
    const { context, page } = await newPage(browser, kDesktop, problems);
    try {
      for (const p of pages) {
        const label = `${p.file} (${lang})`;
        await page.goto(`${base}/${p.file}${lang === "en" ? "?lang=en" : ""}`);
        const got = await pageWords(page);
        const want = p[lang];
        if (got.title !== want.title) throw new Error(`${label}: the title is "${got.title}"`);
        if (lang === "en") {
          checkEnglishWords(got, want.words, label);
        } else {
          if (got.lang !== "ru") throw new Error(`${label}: the page is marked lang="${got.lang}"`);
          const missing = want.words.filter((w) => !got.words.includes(w));
          if (missing.length) throw new Error(`${label}: no ${JSON.stringify(missing)}`);
        }
        const switchLabel = await page.locator("#lang-switch").textContent();
        if (switchLabel !== (lang === "en" ? "Русский" : "English")) {
          throw new Error(`${label}: the language switch reads "${switchLabel}"`);
        }
        for (const link of p.links) {
          const href = lang === "en" ? `${link}?lang=en` : link;
          if (!(await page.locator(`a[href="${href}"]`).count())) throw new Error(`${label}: no link ${href}`);
        }
      }
      // The results page's question before it clears the records.
      await page.evaluate(() => localStorage.setItem(MuxlabJournal.key, JSON.stringify([{
        when: "2026-12-21 10:15:00", name: "Ivanov", label: "1", asked: 10, right: 9, seconds: 754 }])));
      await page.reload();
      const asked = new Promise((resolve) => page.once("dialog", (d) => {
        resolve(d.message());
        d.dismiss();
      }));
      await page.click("#clear");
      const question = await asked;
      const want = lang === "en" ? "Delete all recorded results? They cannot be restored."
        : "Удалить все записанные результаты? Восстановить их будет нельзя.";
      if (question !== want) throw new Error(`results (${lang}): asks "${question}"`);
    } finally {
      await context.close();
    }
  }
  if (problems.length) throw new Error(`page words: ${problems.join("; ")}`);
  report.push(`page words: ${pages.map((p) => p.file).join(", ")} in Russian and in English`);
}

async function idleCpu(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const t0 = Date.now(), b0 = await busy();
  await page.waitForTimeout(seconds * 1000);
  return (await busy() - b0) / ((Date.now() - t0) / 1000);
}

// The on-screen keys give the keydown of the physical key; the skip key's too.
async function checkKeyEvents(browser, base, report) {
  const problems = [];
  const { context, page } = await newPage(browser, kPhone, problems);
  await page.goto(`${base}/biplab.html`);
  await waitForProgram(page, 0, "key bar");
  const seen = await page.evaluate(() => {
    const got = [];
    document.getElementById("screen").addEventListener("keydown", (e) => got.push(`${e.key}/${e.code}`));
    window.keysSeen = got;
    return [...document.querySelectorAll("#keybar [data-key]")].map((b) => b.dataset.key);
  });
  const names = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Escape", "Backspace", "Space", "Enter", "F10"];
  if (seen.join(",") !== names.join(",")) throw new Error(`key bar: keys ${seen}`);
  // Each key is large enough for a finger.
  const small = await page.evaluate(() => [...document.querySelectorAll("#keybar button")]
    .map((b) => [b.dataset.key ?? b.id, b.getBoundingClientRect()])
    .filter(([, r]) => r.width < 40 || r.height < 44).map(([k]) => k));
  if (small.length) throw new Error(`key bar: keys too small for a finger: ${small}`);
  // The text field says what it is for while it is not in use.
  const field = await page.evaluate(() => {
    const f = document.getElementById("textinput");
    return { value: f.value, placeholder: f.placeholder };
  });
  if (field.value !== "" || !field.placeholder) throw new Error(`key bar: the text field shows no placeholder`);
  await page.evaluate(() => (window.keysSeen.length = 0));
  for (const k of ["F10", "Space", "7"]) await page.tap(`#keybar [data-key="${k}"]`);
  // A tapped key does not stay lit as if held (touch screens keep :hover after a tap).
  const lit = await page.evaluate(() => getComputedStyle(document.querySelector('#keybar [data-key="7"]')).backgroundColor);
  if (lit === "rgb(255, 255, 255)") throw new Error("key bar: the tapped key stays lit");
  const got = await page.evaluate(() => window.keysSeen.join(" "));
  if (got !== "F10/F10  /Space 7/Digit7") throw new Error(`key bar: keydown events ${got}`);
  await context.close();
  if (problems.length) throw new Error(`key bar: ${problems.join("; ")}`);
  report.push(`key bar: ${names.length} keys, each at least 40x44 CSS px`);
}

// A tap on the screen of a phone gives the key the page waits for to go on: Enter on a page
// that says «нажмите Enter», Space where any key goes on; nothing where the lab reads a line
// (an answer, the student's name).
async function checkTaps(browser, base, report) {
  const problems = [];
  const { context, page } = await newPage(browser, kPhone, problems);
  const watchKeys = () => page.evaluate(() => {
    window.keysSeen = [];
    document.getElementById("screen").addEventListener("keydown", (e) => window.keysSeen.push(e.code));
  });
  const keysSeen = () => page.evaluate(() => window.keysSeen.join(" "));
  const tapMeans = () => page.evaluate(() => Module.labscreen.tap);
  // A finger on the middle of the screen, on whatever stands there (a text over the canvas too).
  const tapScreen = async () => {
    const box = await page.locator("#screen").boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  // lab, then for each tap: what the lab says it means, the key code it gives
  const cases = [
    ["biplab", [["Enter", "Enter"]]],
    ["faultlab", [["Enter", "Enter"], ["Space", "Space"]]],
  ];
  for (const [lab, taps] of cases) {
    await page.goto(`${base}/${lab}.html`);
    await waitForProgram(page, 0, `taps in ${lab}`);
    await watchKeys();
    let taken = 0;
    for (const [means, code] of taps) {
      const said = await tapMeans();
      if (said !== means) throw new Error(`${lab}: a tap means "${said}" after ${taken} keys, not ${means}`);
      await tapScreen();
      await waitForProgram(page, ++taken, `${lab}: a tap on the screen`);
      const seen = await keysSeen();
      if (!seen.endsWith(code)) throw new Error(`${lab}: a tap gave keys "${seen}", not ${code}`);
    }
    report.push(`taps: ${lab} went on with ${taps.map(([m]) => m).join(", ")}`);
  }
  // muxlab's title page reads a line (the name where results are kept): a tap types nothing.
  await page.goto(`${base}/muxlab.html`);
  await waitForProgram(page, 0, "taps in muxlab");
  await watchKeys();
  if ((await tapMeans()) !== "") throw new Error(`muxlab: a tap means "${await tapMeans()}" on a line`);
  await tapScreen();
  await new Promise((r) => setTimeout(r, 500));
  const after = await page.evaluate(() => ({ taken: Module.labscreen.taken, keys: window.keysSeen.length }));
  if (after.taken !== 0 || after.keys !== 0) throw new Error(`muxlab: a tap on a line gave keys (${JSON.stringify(after)})`);
  report.push("taps: nothing on muxlab's title line");
  await context.close();
  if (problems.length) throw new Error(`taps: ${problems.join("; ")}`);
}

// The screen in windows of every kind: its size, its share of the window, its pixels.
async function checkViewports(browser, base, build, work, report) {
  const ref = headlessRun(build, "muxlab", "", path.join(work, "viewports"));
  const failures = [];
  for (const [width, height, dpr, touch, check] of kViewports) {
    const label = `${width}x${height} at ${dpr}${touch ? ", touch" : ""}`;
    const problems = [];
    const { context, page } = await newPage(browser,
      { viewport: { width, height }, deviceScaleFactor: dpr, isMobile: touch, hasTouch: touch }, problems);
    try {
      await page.goto(`${base}/muxlab.html`);
      await waitForProgram(page, 0, label);
      const m = await page.evaluate(() => {
        const rect = (id) => {
          const e = document.getElementById(id);
          if (e.hidden) return null;
          const r = e.getBoundingClientRect();
          return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
        };
        return { screen: rect("screen"), stage: rect("stage"), keys: rect("keybar"),
          header: document.querySelector("header").getBoundingClientRect().height,
          w: innerWidth, h: innerHeight, dpr: devicePixelRatio };
      });
      const s = m.screen;
      const room = Math.min(m.stage.width / 640, m.stage.height / 480);
      const device = (s.width * m.dpr) / 640;
      const measured = {
        width: s.width, cssScale: Math.round((s.width / 640) * 1000) / 1000,
        keysBeside: !!m.keys && m.keys.left >= s.right - 0.5,
        keysBelow: !!m.keys && m.keys.top >= s.bottom - 0.5,
        header: m.header, keysWidth: m.keys ? m.keys.width : 0,
      };
      const share = (100 * s.width * s.height) / (m.w * m.h);
      report.push(`viewport ${label}: screen ${s.width.toFixed(1)}x${s.height.toFixed(1)} CSS px ` +
        `(${device.toFixed(2)} device px per pixel), ${share.toFixed(0)} % of the window, ` +
        `${((100 * s.width) / m.w).toFixed(0)} % of its width`);
      const wrong = [];
      if (s.left < -0.02 || s.top < -0.02 || s.right > m.w + 0.02 || s.bottom > m.h + 0.02) wrong.push("outside the window");
      // (Layout positions are multiples of 1/64 CSS px.)
      if (s.left < m.stage.left - 0.02 || s.right > m.stage.right + 0.02 || s.top < m.stage.top - 0.02 ||
          s.bottom > m.stage.bottom + 0.02) wrong.push(`outside its room: ${JSON.stringify(m)}`);
      if (touch !== !!m.keys) wrong.push(`key bar ${m.keys ? "shown" : "missing"}`);
      if (m.keys && !measured.keysBeside && !measured.keysBelow) wrong.push("the key bar covers the screen");
      // A whole number of device pixels when that fills 3/4 of the room, else the room.
      const whole = Math.abs(device - Math.round(device)) < 0.01;
      if (whole ? device < 0.75 * room * m.dpr - 0.01 : Math.abs(device - room * m.dpr) > 0.02) {
        wrong.push(`scale ${device.toFixed(3)} device px with room for ${(room * m.dpr).toFixed(3)}`);
      }
      if (Math.abs(s.height * 4 - s.width * 3) > 4 / m.dpr) wrong.push(`not 4:3 (${s.width}x${s.height})`);
      const verdict = check(measured);
      if (verdict !== true) wrong.push(verdict);
      await expectScreen(page, ref.dumps[0], `viewport ${label}`);
      if (problems.length) wrong.push(...problems);
      if (wrong.length) failures.push(`${label}: ${wrong.join("; ")}`);
    } catch (e) {
      failures.push(`${label}: ${e.message}`);
    } finally {
      await context.close();
    }
  }
  if (failures.length) throw new Error(failures.join("\n  "));
}

// The folder site from the disk: the index and a lab page say that a web server is needed
// and link the single-file pages.
async function checkFolderFromDisk(browser, site) {
  const problems = [];
  const { context, page } = await newPage(browser, kDesktop, problems);
  const base = pathToFileURL(site).href;
  await page.goto(`${base}/index.html`);
  const index = await page.evaluate(() => {
    const n = document.getElementById("file-notice");
    return { shown: !n.hidden, links: [...n.querySelectorAll("a")].map((a) => a.getAttribute("href")) };
  });
  if (!index.shown || index.links.join(",") !==
      "muxlab-single.html,biplab-single.html,faultlab-single.html,practicelab-single.html") {
    throw new Error(`index from file://: ${JSON.stringify(index)}`);
  }
  await page.goto(`${base}/biplab.html`);
  await page.waitForFunction(() => document.body.dataset.state === "failed", null, { timeout: 5000 });
  const lab = await page.evaluate(() => ({
    text: document.getElementById("message").textContent,
    link: document.querySelector("#message a")?.getAttribute("href"),
  }));
  if (!/веб-сервер/.test(lab.text) || lab.link !== "biplab-single.html") {
    throw new Error(`lab page from file://: ${JSON.stringify(lab)}`);
  }
  await page.click("#message a");
  await waitForProgram(page, 0, "single-file page by the link");
  // In English: the notice and the message in English, the link to the English single file.
  await page.goto(`${base}/index.html?lang=en`);
  const notice = await page.evaluate(() => document.getElementById("file-notice").textContent);
  if (!/web server/.test(notice) || kRussianLetters.test(notice)) {
    throw new Error(`index from file:// in English: ${notice}`);
  }
  await page.goto(`${base}/biplab.html?lang=en`);
  await page.waitForFunction(() => document.body.dataset.state === "failed", null, { timeout: 5000 });
  const english = await page.evaluate(() => ({
    text: document.getElementById("message").textContent,
    link: document.querySelector("#message a")?.getAttribute("href"),
  }));
  if (!/web server/.test(english.text) || kRussianLetters.test(english.text) ||
      english.link !== "biplab-single.html?lang=en") {
    throw new Error(`lab page from file:// in English: ${JSON.stringify(english)}`);
  }
  await page.click("#message a");
  await waitForProgram(page, 0, "English single-file page by the link");
  if ((await page.evaluate(() => document.documentElement.lang)) !== "en") {
    throw new Error("the English single-file page by the link is not English");
  }
  await context.close();
  if (problems.length) throw new Error(problems.join("; "));
}

// A copy of the site with a longer FAQ.RES: muxlab shows the new question and the new last
// task whole, as the headless lab does from the same file.
async function checkReplacedQuestions(browser, site, build, work, report) {
  const copy = path.join(work, "site-faq");
  fs.cpSync(site, copy, { recursive: true });
  const original = fs.readFileSync(path.join(kRepo, "muxlab", "data", "FAQ.RES"));
  const cp866 = (s) => Buffer.from([...s].map((c) => {
    const u = c.codePointAt(0);
    if (u < 0x80) return u;
    if (u >= 0x410 && u <= 0x43f) return u - 0x410 + 0x80;
    if (u >= 0x440 && u <= 0x44f) return u - 0x440 + 0xe0;
    throw new Error(`no CP866 for ${c}`);
  }));
  const first = cp866("Какая скорость передачи принята за первый уровень SDH (STM-1)?");
  const at = original.indexOf(first);
  if (at < 0) throw new Error("FAQ.RES: the first question is not where the test expects it");
  const changed = cp866("Проверочный вопрос из нового файла: какая скорость у STM-1?");
  const tail = cp866("\r\nПоследняя строка нового файла.\r\n");
  const end = original.lastIndexOf(cp866("Какова длительность мультикадра в мкс?"));
  const line = original.indexOf(0x0a, end) + 1;
  const replaced = Buffer.concat([original.subarray(0, at), changed, original.subarray(at + first.length, line),
    tail.subarray(2), original.subarray(line)]);
  fs.writeFileSync(path.join(copy, "FAQ.RES"), replaced);
  const data = path.join(work, "faq-data");
  fs.mkdirSync(data, { recursive: true });
  fs.writeFileSync(path.join(data, "FAQ.RES"), replaced);

  const server = await serve(copy, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  // The ten tasks of set 2 (the changed one last), then variant 1's first question.
  const keys = "{Enter}02{Enter}" + "0{Enter}0{Enter}{Enter}".repeat(10) + "{Enter}{Enter}1{Enter}";
  const session = { name: "replaced FAQ.RES", lab: "muxlab", seed: 0, data, runs: [{ steps: [{ keys }] }] };
  try {
    const ref = headlessRun(build, "muxlab", keys, path.join(work, "faq-ref"), { seed: 0, data });
    for (const text of ["Проверочный вопрос из нового файла", "Последняя строка нового файла."]) {
      if (!ref.trace.includes(text)) throw new Error(`the headless lab does not show "${text}"`);
    }
    const { context, page } = await runLab(browser, base, build, work, session, []);
    const from = await page.evaluate(() => document.body.dataset.questions);
    await context.close();
    if (from !== "site") throw new Error(`questions from ${from}`);
    report.push(`FAQ.RES replaced by one of ${replaced.length} bytes (${original.length} before): ` +
      "its new first question and longer last task shown");
  } finally {
    server.close();
  }
}

// Offline: after one visit the site works with the server gone; a new version of the site
// replaces the cached one.
async function checkOffline(browser, site, work, report) {
  const copy = path.join(work, "site-offline");
  fs.cpSync(site, copy, { recursive: true });
  let server = await serve(copy, 0);
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}`;
  const problems = [];
  const { context, page } = await newPage(browser, kDesktop, problems);
  const caches = () => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("sdh-labs-")));
  try {
    await page.goto(`${base}/index.html`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const first = await caches();
    if (first.length !== 1) throw new Error(`offline: caches ${first}`);
    await new Promise((resolve) => server.close(resolve));
    server = null;
    for (const file of ["index.html", "biplab.html", "muxlab.html"]) {
      await page.goto(`${base}/${file}`);
      if (file !== "index.html") await waitForProgram(page, 0, `offline ${file}`);
    }
    if ((await page.evaluate(() => document.body.dataset.questions)) !== "site") {
      throw new Error("offline: muxlab without its FAQ.RES");
    }
    // A new version: the worker changes with the site, the old cache goes.
    const worker = fs.readFileSync(path.join(copy, "sw.js"), "utf8");
    const version = /const kVersion = "([0-9a-f]+)"/.exec(worker)[1];
    fs.writeFileSync(path.join(copy, "sw.js"), worker.replace(version, "0".repeat(version.length)));
    server = await serve(copy, port);
    await page.goto(`${base}/index.html`);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0].endsWith("0000");
    }, null, { timeout: 10000, polling: 100 }).catch(async () => {
      throw new Error(`offline: caches after an update ${await caches()}`);
    });
    report.push(`offline: ${JSON.parse(/const kFiles = (\[.*\]);/.exec(worker)[1]).length} files kept ` +
      "by the service worker; an update replaced the cache");
  } finally {
    await context.close();
    if (server) server.close();
  }
  if (problems.length) throw new Error(problems.join("; "));
}

function sizes(site, report) {
  for (const lab of ["muxlab", "biplab", "faultlab", "practicelab"]) {
    const body = fs.readFileSync(path.join(site, `${lab}-single.html`));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    report.push(`${lab}-single.html: ${(body.length / 1024).toFixed(0)} KiB, ` +
      `${(gz / 1024).toFixed(0)} KiB gzipped`);
  }
}

async function main() {
  const [site, build] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site || !build) {
    console.error("usage: node web-test.mjs SITE_DIR NATIVE_BUILD_DIR");
    process.exit(2);
  }
  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-ref-"));
  const browser = await launchChromium("web-test");
  const report = [];
  let passed = 0, failed = 0;
  // WEB_TEST_ONLY=WORD runs only the checks whose names hold it (while working on one).
  const only = process.env.WEB_TEST_ONLY;
  const check = async (name, fn) => {
    if (only && !name.includes(only)) return;
    try {
      await fn();
      console.log(`ok   ${name}`);
      ++passed;
    } catch (e) {
      console.log(`FAIL ${name}: ${e.message}`);
      ++failed;
    }
  };
  try {
    for (const session of kSessions) {
      await check(session.name, async () => {
        const { context, page } = await runLab(browser, base, build, work, session, report);
        if (session.name === "muxlab") {
          const cpu = await idleCpu(page, 2);
          report.push(`muxlab: main thread busy ${(100 * cpu).toFixed(1)} % while waiting for a key`);
          if (cpu > 0.2) throw new Error(`muxlab: waiting for a key keeps the page busy (${cpu})`);
        }
        await context.close();
      });
    }
    await check("key bar", () => checkKeyEvents(browser, base, report));
    await check("taps", () => checkTaps(browser, base, report));
    await check("language switch", () => checkLanguageSwitch(browser, base, report));
    await check("page words", () => checkPageWords(browser, base, report));
    await check("viewports", () => checkViewports(browser, base, build, work, report));
    await check("results on a phone", () => checkResultsOnPhone(browser, base, report));
    const disk = pathToFileURL(site).href;
    for (const session of kSingleSessions) {
      await check(session.name, async () => {
        const { context } = await runLab(browser, disk, build, work, session, report);
        await context.close();
      });
    }
    await check("folder site from file://", () => checkFolderFromDisk(browser, site));
    await check("replaced FAQ.RES", () => checkReplacedQuestions(browser, site, build, work, report));
    await check("offline", () => checkOffline(browser, site, work, report));
    sizes(site, report);
    await check("muxlab page text", () => checkPageText(browser, base, report));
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
