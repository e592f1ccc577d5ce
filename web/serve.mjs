// A static server for the built site, on 127.0.0.1 unless another address is given.
//   node serve.mjs DIR [PORT [ADDRESS]]     (PORT 8080 by default; 0 picks a free one)
// Only regular files inside DIR with a known type are served, streamed; every request path
// is decoded once and refused when it could mean anything else. No request can stop it.
// A browser that accepts gzip gets FILE.gz instead of FILE where the site has one.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".res": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
  ".zip": "application/zip",
};

const kMaxPathBytes = 2048;

// The site-relative names of a request target, or a status code to answer instead.
export function requestPath(target) {
  if (typeof target !== "string" || !target.startsWith("/") || target.length > kMaxPathBytes) {
    return 400;
  }
  const raw = target.split(/[?#]/, 1)[0];
  // Separators and NUL must be plain in the request: an encoded one would change the path.
  if (/%(2f|5c|00)/i.test(raw) || raw.includes("\\")) return 400;
  let decoded;
  try {
    decoded = decodeURIComponent(raw);
  } catch {
    return 400;
  }
  if (/[\x00-\x1f\x7f\\]/.test(decoded)) return 400;
  const parts = decoded.split("/").slice(1);
  if (parts[parts.length - 1] === "") parts[parts.length - 1] = "index.html";
  for (const part of parts) {
    if (part === "" || part === "." || part === ".." || part.startsWith(".")) return 404;
  }
  return parts;
}

function answer(res, status, headers = {}) {
  if (res.headersSent) {
    res.destroy();
    return;
  }
  res.writeHead(status, { "Content-Length": 0, ...headers }).end();
}

// Whether an Accept-Encoding header takes gzip (not with q=0).
export function acceptsGzip(header) {
  if (typeof header !== "string") return false;
  return header.split(",").some((part) => {
    const [coding, ...params] = part.trim().toLowerCase().split(";");
    if (coding.trim() !== "gzip") return false;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  });
}

// Opens a regular file that is no symbolic link and lies where its path says; null if not.
async function openRegular(file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch {
    return null;
  }
  if (real !== file) return null;
  let opened;
  try {
    // Non-blocking: opening a FIFO must not wait for a writer.
    opened = await fs.promises.open(
      file, fs.constants.O_RDONLY | fs.constants.O_NOFOLLOW | fs.constants.O_NONBLOCK);
  } catch {
    return null;
  }
  const stat = await opened.stat().catch(() => null);
  if (!stat || !stat.isFile()) {
    await opened.close().catch(() => {});
    return null;
  }
  return { opened, stat };
}

// What a page may load: scripts, styles, wasm and requests from the site itself (wasm compiled
// by its own scripts), images from it or inline data; no plugins, no other base. Framing is left
// open: a learning platform shows the labs in its frames. A single-file edition carries its
// style and scripts inline (it is made to open from a disk) and loads nothing else.
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self' data:; connect-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'self'; " +
  "form-action 'self'";
const kSinglePolicy = "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; " +
  "style-src 'unsafe-inline'; img-src data:; object-src 'none'; base-uri 'none'; form-action 'none'";

async function handle(root, req, res) {
  if (req.method !== "GET" && req.method !== "HEAD") {
    answer(res, 405, { Allow: "GET, HEAD" });
    return;
  }
  const parts = requestPath(req.url);
  if (typeof parts === "number") {
    answer(res, parts);
    return;
  }
  const file = path.join(root, ...parts);
  const type = kTypes[path.extname(file).toLowerCase()];
  if (!type) {
    answer(res, 404);
    return;
  }
  // No symbolic link anywhere below the site folder: the real path must be the path itself.
  const plain = await openRegular(file);
  if (!plain) {
    answer(res, 404);
    return;
  }
  const gzipped = acceptsGzip(req.headers["accept-encoding"]) ? await openRegular(`${file}.gz`) : null;
  if (gzipped) await plain.opened.close().catch(() => {});
  let { opened, stat } = gzipped || plain;
  try {
    res.writeHead(200, {
      "Content-Type": type,
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
      "Last-Modified": stat.mtime.toUTCString(),
      "X-Content-Type-Options": "nosniff",
      "Content-Security-Policy": /-single\.html$/.test(file) ? kSinglePolicy : kPolicy,
      "Referrer-Policy": "no-referrer",
      "Vary": "Accept-Encoding",
      ...(gzipped ? { "Content-Encoding": "gzip" } : {}),
    });
    if (req.method === "HEAD" || stat.size === 0) {
      res.end();
      return;
    }
    // No more than the length announced, should the file grow meanwhile.
    const stream = opened.createReadStream({ start: 0, end: stat.size - 1 });
    opened = null;  // the stream closes it
    stream.on("error", () => res.destroy());
    res.on("close", () => stream.destroy());
    stream.pipe(res);
  } finally {
    if (opened) await opened.close().catch(() => {});
  }
}

// Resolves to the listening server; server.address().port tells the port.
export async function serve(dir, port = 8080, address = "127.0.0.1") {
  const root = await fs.promises.realpath(dir);
  const server = http.createServer((req, res) => {
    handle(root, req, res).catch(() => answer(res, 500));
  });
  server.on("clientError", (err, socket) => {
    if (socket.writable && !socket.destroyed) {
      socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, address, () => {
      server.off("error", reject);
      server.on("error", (err) => console.error(`serve: ${err.message}`));
      resolve(server);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, portText = "8080", address = "127.0.0.1"] = process.argv.slice(2);
  const port = /^\d{1,5}$/.test(portText) ? Number(portText) : NaN;
  if (!dir || !(port <= 65535)) {
    console.error("usage: node serve.mjs DIR [PORT [ADDRESS]]");
    process.exit(2);
  }
  serve(dir, port, address).then(
    (server) => {
      const a = server.address();
      const host = a.family === "IPv6" ? `[${a.address}]` : a.address;
      console.log(`serving ${dir} on http://${host}:${a.port}/`);
    },
    (err) => {
      console.error(`serve: ${err.message}`);
      process.exit(1);
    },
  );
}
