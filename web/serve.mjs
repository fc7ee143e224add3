// A small static file server for the built pages, bound to 127.0.0.1.
//   node serve.mjs FOLDER [PORT]      (PORT 0 or absent: any free port)
// Prints the address it serves on. Also used by the tests and the benchmark
// through start_server(), which can also compress what it sends as a host
// would and hold it back as a slow network does.
import { createServer } from "node:http";
import { createReadStream } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// The types sent gzip-compressed when asked to (`gzip`).
const compressed_types = new Set([".html", ".js", ".mjs", ".css", ".wasm", ".json", ".webmanifest", ".svg", ".txt"]);

// A link of `bytes_per_second` that every response's body shares, in turns
// of one packet each (as a slow network's downlink is shared).
function shared_link(bytes_per_second) {
  const packet = 1460;
  const queue = [];
  let timer = null;
  let last = 0;
  let credit = 0;
  function pump() {
    const now = performance.now();
    credit += ((now - last) * bytes_per_second) / 1000;
    last = now;
    while (queue.length > 0 && credit >= 1) {
      const item = queue.shift();
      if (item.response.destroyed) continue;
      const size = Math.min(packet, item.data.length - item.offset, Math.floor(credit));
      item.response.write(item.data.subarray(item.offset, item.offset + size));
      item.offset += size;
      credit -= size;
      if (item.offset < item.data.length) queue.push(item);
      else item.response.end();
    }
    if (queue.length > 0) {
      timer = setTimeout(pump, 5);
    } else {
      timer = null;
      credit = 0;
    }
  }
  return (response, data) => {
    queue.push({ response, data, offset: 0 });
    if (!timer) {
      last = performance.now();
      timer = setTimeout(pump, 0);
    }
  };
}

// The content policy every answer carries, as the Debian package's server
// configurations send it: the site's own files only, its WebAssembly
// compiled, nothing inline.
export const content_policy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; object-src 'none'; base-uri 'none'";

// Serves `folder` on 127.0.0.1; resolves to { server, url } once listening.
// `options`: `gzip` compresses text and WebAssembly for a browser that
// accepts it; `latency` (ms) holds back every answer, and `bytes_per_second`
// limits the bodies of all answers together, as a slow network would;
// `head_status` (405 or 501) refuses HEAD requests as some hosts do;
// `policy` is the content policy sent (null: none, for pages of other code).
export function start_server(folder, port = 0, options = {}) {
  const root = resolve(folder);
  const { gzip = false, latency = 0, bytes_per_second = 0, head_status = 0, policy = content_policy } = options;
  const send = bytes_per_second > 0 ? shared_link(bytes_per_second) : (response, data) => response.end(data);
  const server = createServer(async (request, response) => {
    if (latency > 0) await new Promise((done) => setTimeout(done, latency));
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    if (request.method === "HEAD" && head_status) {
      response.writeHead(head_status, head_status === 405 ? { Allow: "GET" } : {}).end();
      return;
    }
    let path;
    try {
      // "//name" is a path here, as nginx and Apache take it, not a host.
      path = decodeURIComponent(new URL(`http://localhost${request.url}`).pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    let info;
    try {
      info = await stat(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("Not found\n");
      return;
    }
    // Every request is checked with the server, and a file the browser has
    // already is not sent again (as on any static host).
    const encode = gzip && compressed_types.has(extname(file)) &&
      /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encode ? "-gz" : ""}"`;
    const headers = { "Cache-Control": "no-cache", ETag: etag };
    if (policy) headers["Content-Security-Policy"] = policy;
    if (gzip) headers.Vary = "Accept-Encoding";
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Type"] = types[extname(file)] ?? "application/octet-stream";
    // A file removed since it was looked at cuts the answer short, as on any
    // static host, instead of stopping the server.
    if (!encode && bytes_per_second === 0) {
      response.writeHead(200, { ...headers, "Content-Length": info.size });
      if (request.method === "HEAD") response.end();
      else createReadStream(file).on("error", () => response.destroy()).pipe(response);
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.destroy();
      return;
    }
    if (encode) {
      body = gzipSync(body);
      headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, { ...headers, "Content-Length": body.length });
    if (request.method === "HEAD") response.end();
    else send(response, body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await start_server(folder, Number(port ?? 0));
  console.log(`Serving ${resolve(folder)} on ${url} (Ctrl-C to stop)`);
}
