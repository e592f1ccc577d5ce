// The site server against malformed and hostile requests: each gets its status, and the
// server answers an ordinary request after every one of them.
//   node serve-test.mjs
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import { acceptsGzip, serve } from "./serve.mjs";

// Raw request lines (or whole requests) and the status each must get.
const kCases = [
  ["GET /a%00.html", 400],
  ["GET /index.html%00", 400],
  ["GET /%2e%2e/secret.txt", 404],
  ["GET /../secret.txt", 404],
  ["GET /sub/../../secret.txt", 404],
  ["GET /..%2fsecret.txt", 400],
  ["GET /sub%2Fpage.html", 400],
  ["GET /sub%5cpage.html", 400],
  ["GET /sub\\page.html", 400],
  ["GET /%zz.html", 400],
  ["GET /%E0%A4%A.html", 400],
  ["GET /%0d%0aSet-Cookie:x.html", 400],
  ["GET //etc/passwd", 404],
  ["GET /.hidden.html", 404],
  ["GET http://127.0.0.1/index.html", 400],
  ["GET *", 400],
  ["GET /" + "a".repeat(5000) + ".html", 400],
  ["GET /out.html", 404],             // a symbolic link to a file outside the site
  ["GET /linkdir/page.html", 404],    // through a linked folder
  ["GET /inlink.html", 404],          // a link even to a file inside
  ["GET /fifo.html", 404],            // a named pipe: must not block
  ["GET /sub", 404],                  // a folder without a type
  ["GET /sub/", 404],                 // a folder without index.html
  ["GET /nothing.html", 404],
  ["GET /notes.xyz", 404],            // an unknown type is not served
  ["POST /index.html", 405],
  ["DELETE /index.html", 405],
  ["HELLO", 400, "HELLO\r\n\r\n"],
  ["bad header", 400, "GET /index.html HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n"],
  ["GET /sub/page.html", 200],
  ["GET /empty.html", 200],
  ["GET /%D0%B6.html", 200],          // a Cyrillic name, decoded once
  ["GET /index.html?x=%00", 200],     // the query is not part of the path
  ["GET /", 200],
];

function request(port, raw) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    let data = "";
    socket.setEncoding("latin1");
    socket.setTimeout(3000, () => {
      socket.destroy();
      resolve({ status: null, data });
    });
    socket.on("data", (d) => (data += d));
    socket.on("error", () => {});
    socket.on("close", () => {
      const m = /^HTTP\/1\.1 (\d{3})/.exec(data);
      resolve({ status: m ? Number(m[1]) : null, data });
    });
    socket.write(raw);
  });
}

function rawOf([line, , whole]) {
  return whole ?? `${line} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`;
}

async function main() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "serve-test-"));
  const site = path.join(top, "site");
  fs.mkdirSync(path.join(site, "sub"), { recursive: true });
  fs.writeFileSync(path.join(top, "secret.txt"), "secret");
  fs.writeFileSync(path.join(top, "outside.html"), "outside");
  fs.writeFileSync(path.join(site, "index.html"), "<p>index</p>");
  fs.writeFileSync(path.join(site, "sub", "page.html"), "<p>page</p>");
  fs.writeFileSync(path.join(site, "ж.html"), "<p>zh</p>");
  fs.writeFileSync(path.join(site, ".hidden.html"), "hidden");
  fs.writeFileSync(path.join(site, "notes.xyz"), "notes");
  fs.writeFileSync(path.join(site, "empty.html"), "");
  fs.writeFileSync(path.join(site, "a.wasm"), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  const big = Buffer.alloc(3 << 20, 7);
  fs.writeFileSync(path.join(site, "big.data"), big);
  fs.symlinkSync(path.join(top, "outside.html"), path.join(site, "out.html"));
  fs.symlinkSync(top, path.join(site, "linkdir"));
  fs.symlinkSync(path.join(site, "index.html"), path.join(site, "inlink.html"));
  fs.copyFileSync(path.join(top, "outside.html"), path.join(top, "page.html"));
  const fifo = spawnSync("mkfifo", [path.join(site, "fifo.html")]);
  if (fifo.status !== 0) throw new Error("serve-test: mkfifo failed");

  const server = await serve(site, 0);
  const port = server.address().port;
  const failures = [];
  try {
    for (const c of kCases) {
      const { status, data } = await request(port, rawOf(c));
      if (status !== c[1]) failures.push(`${c[0].slice(0, 60)}: ${status}, expected ${c[1]}`);
      if (data.includes("secret") || data.includes("outside")) failures.push(`${c[0]}: leaked`);
      const after = await request(port, rawOf(["GET /index.html", 200]));
      if (after.status !== 200) failures.push(`after ${c[0].slice(0, 60)}: the server answers ${after.status}`);
    }
    // Types, lengths and a streamed file arriving whole; HEAD without a body.
    const wasm = await fetch(`http://127.0.0.1:${port}/a.wasm`);
    if (wasm.headers.get("content-type") !== "application/wasm") failures.push("wasm type");
    // The pages' policy: the site's own scripts and wasm, no plugins; no referrer; framing
    // left open for a learning platform. A single-file edition may only run what it holds.
    fs.writeFileSync(path.join(site, "lab-single.html"), "<p>single</p>");
    for (const [name, wanted] of [
      ["index.html", ["default-src 'self'", "script-src 'self' 'wasm-unsafe-eval'", "object-src 'none'"]],
      ["lab-single.html", ["default-src 'none'", "script-src 'unsafe-inline' 'wasm-unsafe-eval'"]],
    ]) {
      const r = await fetch(`http://127.0.0.1:${port}/${name}`);
      const policy = r.headers.get("content-security-policy") || "";
      const parts = policy.split(";").map((p) => p.trim());
      for (const w of wanted) if (!parts.includes(w)) failures.push(`${name}: policy lacks ${w}: ${policy}`);
      if (/frame-ancestors/.test(policy) || r.headers.get("x-frame-options")) failures.push(`${name}: framing closed`);
      if (r.headers.get("referrer-policy") !== "no-referrer") failures.push(`${name}: referrer policy`);
    }
    const parallel = await Promise.all(Array.from({ length: 20 }, () =>
      fetch(`http://127.0.0.1:${port}/big.data`).then((r) => r.arrayBuffer())));
    if (parallel.some((b) => !big.equals(Buffer.from(b)))) failures.push("big file not served whole");
    const head = await request(port, rawOf(["HEAD /big.data", 200]));
    if (head.status !== 200 || !head.data.endsWith("\r\n\r\n") ||
        !head.data.includes(`Content-Length: ${big.length}`)) failures.push("HEAD");
    // A client that goes away in the middle of a download.
    await new Promise((resolve) => {
      const s = net.connect(port, "127.0.0.1", () => s.write(rawOf(["GET /big.data", 200])));
      s.once("data", () => {
        s.destroy();
        resolve();
      });
      s.on("error", resolve);
    });
    // The compressed copy goes to browsers that take gzip, with the type of the file itself;
    // the plain file to the others; a copy that is a link is not served.
    const plain = "<p>" + "the same text ".repeat(200) + "</p>";
    fs.writeFileSync(path.join(site, "z.html"), plain);
    fs.writeFileSync(path.join(site, "z.html.gz"), zlib.gzipSync(plain));
    fs.writeFileSync(path.join(site, "l.html"), plain);
    fs.symlinkSync(path.join(site, "z.html.gz"), path.join(site, "l.html.gz"));
    const ask = (name, encoding) => new Promise((resolve) => {
      http.get({ port, host: "127.0.0.1", path: name, headers: encoding ? { "Accept-Encoding": encoding } : {} },
        (r) => {
          const chunks = [];
          r.on("data", (c) => chunks.push(c));
          r.on("end", () => resolve({ headers: r.headers, body: Buffer.concat(chunks) }));
        });
    });
    const cases = [["/z.html", "gzip, deflate, br", true], ["/z.html", "br;q=1, gzip;q=0.5", true],
      ["/z.html", "gzip;q=0", false], ["/z.html", "", false], ["/z.html", "identity", false],
      ["/l.html", "gzip", false]];
    for (const [name, encoding, compressed] of cases) {
      const got = await ask(name, encoding);
      const text = compressed ? zlib.gunzipSync(got.body).toString() : got.body.toString();
      if ((got.headers["content-encoding"] === "gzip") !== compressed || text !== plain ||
          got.headers["content-type"] !== "text/html; charset=utf-8" ||
          !/accept-encoding/i.test(got.headers.vary ?? "")) {
        failures.push(`gzip ${name} "${encoding}": ${got.headers["content-encoding"]}`);
      }
    }
    if (acceptsGzip("gzip;q=0.000") || !acceptsGzip("GZIP") || acceptsGzip(undefined)) {
      failures.push("acceptsGzip");
    }
    const last = await request(port, rawOf(["GET /sub/page.html", 200]));
    if (last.status !== 200 || !last.data.endsWith("<p>page</p>")) failures.push("final request");
    if (server.address().address !== "127.0.0.1") failures.push("not bound to 127.0.0.1");
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
  for (const f of failures) console.log(`FAIL serve: ${f}`);
  console.log(failures.length ? "serve-test: failed" : `ok   serve (${kCases.length} requests)`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
