// What the browser tests share: Debian's Chromium, found on PATH or named by CHROMIUM,
// started without its background connections (the machine's network is closed), and a
// page's errors collected.
import fs from "node:fs";
import path from "node:path";

import { chromium } from "playwright-core";

export function findOnPath(names) {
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

export async function launchChromium(tool) {
  const executablePath = process.env.CHROMIUM || findOnPath(["chromium", "chromium-browser"]);
  if (!executablePath) throw new Error(`${tool}: no chromium on PATH`);
  return chromium.launch({
    executablePath,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"],
  });
}

// Errors thrown in `page` and errors it logs, into `problems`.
export function watch(page, problems) {
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => m.type() === "error" && problems.push(`console: ${m.text()}`));
}
