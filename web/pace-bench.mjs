// How the browser edition keeps time on a slow CPU: each animation played in Chromium with the
// main thread slowed down by the browser's own CPU throttling (the DevTools protocol's
// Emulation.setCPUThrottlingRate), its wall time from the key that starts it to the next key
// wait against the sum of its delays (the headless run's virtual time over the same keys); the
// period of faultlab's blinking caption as the canvas shows it; the first frame after
// navigation. A measurement, not a test: it prints a Markdown table and whether the goals hold.
//   node pace-bench.mjs SITE_DIR NATIVE_BUILD_DIR [--quick] [--rates=1,6,20] [--cases=a,b]
// Each rate runs in a browser of its own, all at once. --quick leaves out the TUG-2 run
// (197.61 s of delays); --cases picks cases by name.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchChromium, watch } from "./browser.mjs";
import { serve } from "./serve.mjs";

const kRepo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");

// keys: typed one by one, each waited for; the animation runs after the last of them.
const kCases = [
  { name: "start", label: "muxlab: start", lab: "muxlab", keys: [] },
  { name: "tug2", label: "muxlab section 5: TUG-2 interleaving", lab: "muxlab",
    keys: ["Enter", "5", "Enter", "Enter", "Enter", "Enter"], long: true },
  { name: "bip8", label: "biplab STM-1: BIP-8 lines", lab: "biplab",
    keys: ["Enter", "Enter", "Enter", "1", "Enter", "Enter", "Enter", "Enter"] },
  { name: "vc4", label: "biplab VC 4: path overhead", lab: "biplab",
    keys: ["Enter", "Enter", "Enter", "2", "Enter", "Enter"] },
  { name: "bip2", label: "biplab VC 12: BIP-2 cells", lab: "biplab",
    keys: ["Enter", "Enter", "Enter", "4", "Enter", "Enter"] },
  { name: "blink", label: "faultlab REG: blinking caption", lab: "faultlab",
    keys: ["Enter", "x", "Enter", "Enter", "1", "2"], blink: true },
];
const kBlinkStepMs = 16;  // faultlab's caption: one colour step per 16 ms
const kBlinkSeconds = 10;
// wall / delays (and measured / nominal blink step) at most, by rate; the first frame at 6x.
const kGoals = { 6: 1.01, 20: 1.05 };
const kFirstFrameGoal = { rate: 6, ms: 1000 };

const kScript = { Enter: "{Enter}", Escape: "{Esc}" };

// The sum of the animation's delays: the headless run's virtual time from the last key to the
// next one.
function delaysMs(build, c) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "pace-bench-"));
  const trace = path.join(dir, "trace");
  const keys = [...c.keys, "Enter"].map((k) => kScript[k] ?? k).join("");
  const result = spawnSync(path.join(build, c.lab, c.lab), [], {
    cwd: c.lab === "muxlab" ? path.join(kRepo, "muxlab", "data") : dir,
    env: { ...process.env, LABSCREEN_DRIVER: "headless", LABSCREEN_KEYS: keys, LABSCREEN_TRACE: trace },
    stdio: "ignore", timeout: 60000,
  });
  if (result.error) throw result.error;
  const times = fs.readFileSync(trace, "utf8").split("\n").filter((l) => l.startsWith("key\t"))
    .map((l) => Number(l.split("\t")[1]));
  fs.rmSync(dir, { recursive: true, force: true });
  const ms = times[c.keys.length] - times[c.keys.length - 1];
  if (!(ms > 0)) throw new Error(`pace-bench: ${c.name}: no animation after its keys headless`);
  return ms;
}

async function waitForKeyWait(page, taken, timeoutMs, polling) {
  await page.waitForFunction((n) => {
    const ls = window.Module && window.Module.labscreen;
    return !!ls && ls.taken === n && ls.waiting !== "";
  }, taken, { timeout: timeoutMs, polling });
}

// The caption's colour at every frame for a while: its colour steps per second, and the
// longest time the canvas showed one colour.
function sampleBlink(page, seconds) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    const ctx = document.getElementById("screen").getContext("2d");
    const palette = ["0,0,170", "0,170,0", "0,170,170", "170,0,0", "170,0,170", "170,85,0",
      "170,170,170", "85,85,85", "85,85,255", "85,255,85", "85,255,255", "255,85,85",
      "255,85,255", "255,255,85", "255,255,255"];
    const colourNow = () => {
      // "Press any key" at (500, 20), drawn in the caption's colour.
      const d = ctx.getImageData(500, 20, 104, 8).data;
      for (let i = 0; i < d.length; i += 4) {
        const k = palette.indexOf(`${d[i]},${d[i + 1]},${d[i + 2]}`);
        if (k >= 0) return k;
      }
      return -1;
    };
    const t0 = performance.now();
    let last = colourNow(), lastChange = t0, steps = 0, longest = 0, frames = 0, changes = 0;
    const frame = (t) => {
      ++frames;
      const c = colourNow();
      if (c >= 0 && c !== last) {
        if (last >= 0) steps += (c - last + 15) % 15;
        const now = performance.now();
        longest = Math.max(longest, now - lastChange);
        lastChange = now;
        last = c;
        ++changes;
      }
      if (t - t0 < seconds * 1000) requestAnimationFrame(frame);
      else resolve({ ms: performance.now() - t0, steps, longest, frames, changes });
    };
    requestAnimationFrame(frame);
  }), seconds);
}

async function runCase(browser, base, c, rate, delays) {
  const context = await browser.newContext({ viewport: { width: 1360, height: 1120 } });
  const problems = [];
  try {
    const page = await context.newPage();
    watch(page, problems);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    await page.goto(`${base}/${c.lab}.html`);
    await waitForKeyWait(page, 0, 120000, 50);
    const row = { firstFrameMs: await page.evaluate(() => Module.labscreen.firstFrameMs), problems };
    if (!c.keys.length) return row;
    for (const [i, key] of c.keys.slice(0, -1).entries()) {
      await page.keyboard.press(key);
      await waitForKeyWait(page, i + 1, 60000, 50);
    }
    await page.keyboard.press(c.keys[c.keys.length - 1]);
    if (c.blink) {
      await waitForKeyWait(page, c.keys.length, 60000, 50);
      await page.waitForTimeout(500);
      const b = await sampleBlink(page, kBlinkSeconds);
      row.stepMs = b.ms / b.steps;
      row.longest = b.longest;
      row.shownPerSecond = (1000 * b.changes) / b.ms;
    } else {
      // Few polls, so that watching does not slow the page down.
      await waitForKeyWait(page, c.keys.length, delays * 2 + 60000, 500);
      const t = await page.evaluate(() => ({ from: Module.labscreen.takenMs, to: Module.labscreen.waitingMs }));
      row.wallMs = t.to - t.from;
    }
    return row;
  } finally {
    await context.close();
  }
}

async function main() {
  const args = process.argv.slice(2);
  const [site, build] = args.filter((a) => !a.startsWith("--")).map((p) => path.resolve(p));
  if (!site || !build) {
    console.error("usage: node pace-bench.mjs SITE_DIR NATIVE_BUILD_DIR [--quick] [--rates=1,6,20] [--cases=a,b]");
    process.exit(2);
  }
  const option = (name) => args.find((a) => a.startsWith(`--${name}=`))?.split("=")[1];
  const quick = args.includes("--quick");
  const rates = (option("rates") ?? "1,6,20").split(",").map(Number);
  const wanted = option("cases")?.split(",");
  const cases = kCases.filter((c) => (wanted ? wanted.includes(c.name) : !(quick && c.long)));
  const animations = cases.filter((c) => c.keys.length && !c.blink);
  const delays = Object.fromEntries(animations.map((c) => [c.name, delaysMs(build, c)]));

  const server = await serve(site, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const results = {};
  try {
    await Promise.all(rates.map(async (rate) => {
      const browser = await launchChromium("pace-bench");
      try {
        for (const c of cases) {
          const t0 = Date.now();
          results[`${c.name}@${rate}`] = await runCase(browser, base, c, rate, delays[c.name]);
          console.error(`pace-bench: ${c.name} at ${rate}x in ${((Date.now() - t0) / 1000).toFixed(0)} s`);
        }
      } finally {
        await browser.close();
      }
    }));
  } finally {
    server.close();
  }

  const missed = [];
  const check = (what, rate, value, goal) => {
    if (goal !== undefined && !(value <= goal)) missed.push(`${what} at ${rate}×: ${value.toFixed(4)} > ${goal}`);
  };
  const at = (c, r) => results[`${c.name}@${r}`];
  console.log(`| in Chromium, CPU slowed | sum of delays | ${rates.map((r) => `${r}×`).join(" | ")} |`);
  console.log(`|---|---|${rates.map(() => "---").join("|")}|`);
  for (const c of animations) {
    const cells = rates.map((r) => {
      const ratio = at(c, r).wallMs / delays[c.name];
      check(c.label, r, ratio, kGoals[r]);
      return `${ratio.toFixed(4)} (${(at(c, r).wallMs / 1000).toFixed(2)} s)`;
    });
    console.log(`| ${c.label}: wall / sum of delays | ${(delays[c.name] / 1000).toFixed(2)} s | ${cells.join(" | ")} |`);
  }
  for (const c of cases.filter((c) => c.blink)) {
    const cells = rates.map((r) => {
      const x = at(c, r);
      check(`${c.label} step`, r, x.stepMs / kBlinkStepMs, kGoals[r]);
      return `${x.stepMs.toFixed(2)} ms (${x.shownPerSecond.toFixed(0)} new colours/s shown, ` +
        `longest ${x.longest.toFixed(0)} ms)`;
    });
    console.log(`| ${c.label}: one colour step, ${kBlinkStepMs} ms by its delays | — | ${cells.join(" | ")} |`);
  }
  for (const lab of [...new Set(cases.map((c) => c.lab))]) {
    const runs = cases.filter((c) => c.lab === lab);
    const cells = rates.map((r) => {
      const times = runs.map((c) => at(c, r).firstFrameMs).sort((a, b) => a - b);
      const median = times[Math.floor((times.length - 1) / 2)];
      if (r === kFirstFrameGoal.rate && median >= kFirstFrameGoal.ms) missed.push(`${lab} first frame at ${r}×: ${median.toFixed(0)} ms`);
      return `${median.toFixed(0)} ms`;
    });
    const of = runs.length > 1 ? ` (median of ${runs.length} loads)` : "";
    console.log(`| ${lab}: first frame after navigation${of} | — | ${cells.join(" | ")} |`);
  }
  const problems = Object.entries(results).filter(([, x]) => x.problems.length);
  for (const [k, x] of problems) console.log(`\n${k}: ${x.problems.join("; ")}`);
  console.log(missed.length ? `\nGoals missed: ${missed.join("; ")}.` :
    `\nGoals met: wall / delays ≤ ${kGoals[6]} at 6× and ≤ ${kGoals[20]} at 20× (where run), ` +
    `first frame under ${kFirstFrameGoal.ms} ms at ${kFirstFrameGoal.rate}×.`);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
