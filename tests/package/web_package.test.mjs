// The installed web package served by Debian's nginx with the package's own
// snippet, as a school's server would serve it: nginx started here on a
// loopback port with a configuration of its own, every page opened in
// Chromium at /grammar/, the responses' types, encodings and caching, and
// the pages offline after one visit. TUTORIAL_SITE names the installed pages.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { gunzipSync } from "node:zlib";
import { after, before, describe, test } from "node:test";

import { launch_browser, open_page, site, wait_for_text, worker_ready } from "../../web/tests/harness.mjs";

const snippet = "/etc/nginx/snippets/grammar-tutorial-web.conf";
const contents_prompt = "Type the letter of your choice.";

let browser;
let nginx;
let base;

async function free_port() {
  const probe = createServer();
  await new Promise((done) => probe.listen(0, "127.0.0.1", done));
  const { port } = probe.address();
  await new Promise((done) => probe.close(done));
  return port;
}

// One request, its status, headers and body as sent (not decompressed).
function fetch_raw(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const sent = request(new URL(path, base), { headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    sent.on("error", reject);
    sent.end();
  });
}

// nginx in the foreground, one process, everything it writes in `folder`.
async function start_nginx(folder) {
  const port = await free_port();
  mkdirSync(join(folder, "empty"));
  const conf = join(folder, "nginx.conf");
  writeFileSync(conf, `daemon off;
master_process off;
pid ${folder}/nginx.pid;
error_log stderr warn;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path ${folder}/body;
    proxy_temp_path ${folder}/proxy;
    fastcgi_temp_path ${folder}/fastcgi;
    uwsgi_temp_path ${folder}/uwsgi;
    scgi_temp_path ${folder}/scgi;
    server {
        listen 127.0.0.1:${port};
        root ${folder}/empty;
        include ${snippet};
    }
}
`);
  const child = spawn("nginx", ["-p", folder, "-c", conf, "-e", "stderr"], { stdio: ["ignore", "inherit", "inherit"] });
  const exited = new Promise((done) => child.on("exit", done));
  child.exited = exited;
  base = `http://127.0.0.1:${port}/`;
  for (const end = Date.now() + 10000; ; ) {
    try {
      await fetch_raw("/grammar/");
      return child;
    } catch (error) {
      if (child.exitCode !== null || Date.now() > end) throw new Error(`nginx did not start: ${error.message}`);
      await new Promise((done) => setTimeout(done, 100));
    }
  }
}

async function stop_nginx() {
  if (!nginx || nginx.exitCode !== null) return;
  nginx.kill("SIGTERM");
  await nginx.exited;
}

let folder;
before(async () => {
  folder = mkdtempSync(join(tmpdir(), "tutorial-nginx-"));
  nginx = await start_nginx(folder);
  browser = await launch_browser();
});

after(async () => {
  await browser?.close();
  await stop_nginx();
  rmSync(folder, { recursive: true, force: true });
});

// Emscripten says so when the browser cannot compile WebAssembly as it
// arrives, for instance when it comes with another type.
const streaming_failed = (page) => page.messages.filter((text) => /streaming compile failed|MIME type/i.test(text));

describe("the web package behind nginx", () => {
  test("every page at /grammar/ reaches its Table of Contents, the main menu its chapters", async () => {
    const redirect = await fetch_raw("/grammar");
    assert.equal(redirect.status, 301);
    assert.match(redirect.headers.location, /\/grammar\/$/);

    const chapter = async (name) => {
      const page = await open_page(browser, `${base}grammar/${name}.html`);
      await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
      await wait_for_text(page, "Table of Contents", 4);
      await wait_for_text(page, contents_prompt, 22);
      assert.deepEqual(page.errors, [], name);
      assert.deepEqual(streaming_failed(page), [], name);
      await page.context().close();
    };
    // The menu finds both chapters beside it, at the same sub-path.
    const menu = async () => {
      const page = await open_page(browser, `${base}grammar/kav.html`);
      await wait_for_text(page, "Chapter 2 - The Parts of Speech", 4);
      await wait_for_text(page, "Part C    - The preposition", 6);
      await wait_for_text(page, "Part E    - The interjection", 7);
      await page.keyboard.press("c");
      await page.waitForURL(/\/grammar\/preposition\.html/, { timeout: 15000 });
      await wait_for_text(page, contents_prompt, 22);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    };
    const start = async () => {
      const page = await open_page(browser, `${base}grammar/`);
      assert.equal(await page.locator("h1").textContent(), "Chapter 2: The Parts of Speech");
      await page.getByRole("link", { name: "Part E: The Interjection" }).click();
      await wait_for_text(page, contents_prompt, 22);
      await page.context().close();
    };
    await Promise.all([chapter("interjection"), chapter("preposition"), menu(), start()]);
  });

  test("each file with its type, compressed where it pays, and revalidated", async () => {
    const types = {
      ".html": "text/html; charset=utf-8",
      ".js": "text/javascript; charset=utf-8",
      ".css": "text/css; charset=utf-8",
      ".wasm": "application/wasm",
      ".webmanifest": "application/manifest+json; charset=utf-8",
      ".svg": "image/svg+xml",
      ".png": "image/png",
    };
    const compressed = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".svg"]);
    const names = readdirSync(site);
    for (const extension of Object.keys(types))
      assert.ok(names.some((name) => extname(name) === extension), `no ${extension} file among ${names}`);
    for (const name of names) {
      const extension = extname(name);
      const { status, headers, body } = await fetch_raw(`/grammar/${name}`, { "Accept-Encoding": "gzip" });
      assert.equal(status, 200, name);
      assert.equal(headers["content-type"], types[extension], name);
      assert.equal(headers["cache-control"], "no-cache", name);
      const file = readFileSync(join(site, name));
      if (compressed.has(extension)) {
        assert.equal(headers["content-encoding"], "gzip", name);
        assert.match(headers.vary ?? "", /Accept-Encoding/, name);
        assert.ok(gunzipSync(body).equals(file), `${name} decompressed is not the file`);
      } else {
        assert.equal(headers["content-encoding"], undefined, name);
        assert.ok(body.equals(file), name);
      }
    }
    // An unchanged file is not sent again.
    const first = await fetch_raw("/grammar/interjection.wasm");
    const again = await fetch_raw("/grammar/interjection.wasm", { "If-None-Match": first.headers.etag });
    assert.equal(again.status, 304);
  });

  test("after one visit every page works with the server gone and the network off", async () => {
    const page = await open_page(browser, `${base}grammar/interjection.html`);
    await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
    await worker_ready(page);

    await stop_nginx();
    await page.context().setOffline(true);
    await page.reload();
    await wait_for_text(page, contents_prompt, 22);
    await page.goto(`${base}grammar/preposition.html`);
    await wait_for_text(page, contents_prompt, 22);
    await page.goto(`${base}grammar/kav.html`);
    await wait_for_text(page, "Part E    - The interjection", 7, 20000);
    await page.goto(`${base}grammar/`);
    assert.equal(await page.locator("h1").textContent(), "Chapter 2: The Parts of Speech");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
