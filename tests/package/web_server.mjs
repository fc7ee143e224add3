// What the web package's server snippets must do, whichever server includes
// them: a server of this machine's started here in the foreground on a free
// loopback port with a configuration of its own, and the checks of its
// responses at /grammar/. TUTORIAL_SITE names the installed pages.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { chmodSync, mkdirSync, readFileSync, readdirSync, symlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { createServer } from "node:net";
import { extname, join } from "node:path";
import { gunzipSync } from "node:zlib";

import { site } from "../../web/tests/harness.mjs";

export async function free_port() {
  const probe = createServer();
  await new Promise((done) => probe.listen(0, "127.0.0.1", done));
  const { port } = probe.address();
  await new Promise((done) => probe.close(done));
  return port;
}

// One request, its status, headers and body as sent (not decompressed).
export function fetch_raw(base, path, headers = {}) {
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

// `command` started as this process's child, returned once /grammar/ answers
// at `base`; stop() ends it and waits, also called when this process exits
// early so no server outlives the test.
export async function start_server(name, command, args, base) {
  const child = spawn(command, args, { stdio: ["ignore", "inherit", "inherit"] });
  const exited = new Promise((done) => child.on("exit", done));
  const kill = () => child.exitCode === null && child.signalCode === null && child.kill("SIGTERM");
  process.on("exit", kill);
  child.stop = async () => {
    kill();
    await exited;
  };
  for (const end = Date.now() + 10000; ; ) {
    try {
      await fetch_raw(base, "/grammar/");
      return child;
    } catch (error) {
      if (child.exitCode !== null || Date.now() > end) {
        await child.stop();
        throw new Error(`${name} did not start: ${error.message}`);
      }
      await new Promise((done) => setTimeout(done, 100));
    }
  }
}

// nginx in the foreground, one process, everything it writes in `folder`,
// with a site whose server block includes the package's snippet by the line
// its manual gives (relative to nginx's configuration folder, which here
// links to /etc/nginx's snippets). Its configuration is tested with
// `nginx -t` first, as the manual says. Resolves to { server, base }.
export async function start_nginx(folder) {
  const port = await free_port();
  mkdirSync(join(folder, "empty"));
  symlinkSync("/etc/nginx/snippets", join(folder, "snippets"));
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
        include snippets/grammar-tutorial-web*.conf;
    }
}
`);
  const args = ["-p", folder, "-c", conf, "-e", "stderr"];
  execFileSync("nginx", [...args, "-t", "-q"], { stdio: "pipe" });
  const base = `http://127.0.0.1:${port}/`;
  return { server: await start_server("nginx", "nginx", args, base), base };
}

const apache_modules = "/etc/apache2/mods-available";
const apache_enabled = ["mpm_event", "authz_core", "alias", "dir", "mime", "filter", "deflate", "headers"];

// Apache in the foreground with a server root and configuration of its own
// in `folder`: the modules a default Debian Apache enables (with Debian's
// settings for them) plus headers, an empty site as the default one, and
// /etc/apache2/conf-enabled's
// configuration of the package as Debian's apache2.conf includes it, so it
// is there once the package has enabled it and gone once it has disabled it.
// Its configuration is tested first. Only reads /etc/apache2; the system's
// own Apache, running or not, is left alone. Resolves to { server, base };
// server.log() is what Apache wrote to its log.
export async function start_apache(folder) {
  const port = await free_port();
  // Its site is an empty folder that Apache's user may look into.
  chmodSync(folder, 0o755);
  mkdirSync(join(folder, "empty"));
  const includes = apache_enabled.flatMap((name) =>
    [`Include ${apache_modules}/${name}.load`, `IncludeOptional ${apache_modules}/${name}.conf`]);
  const conf = join(folder, "apache2.conf");
  writeFileSync(conf, `ServerRoot ${folder}
ServerName 127.0.0.1
Listen 127.0.0.1:${port}
PidFile ${folder}/apache2.pid
DefaultRuntimeDir ${folder}
ErrorLog ${folder}/error.log
LogLevel warn
User www-data
Group www-data
${includes.join("\n")}

<Directory />
    Options FollowSymLinks
    AllowOverride None
    Require all denied
</Directory>
DocumentRoot ${folder}/empty
<Directory ${folder}/empty>
    Require all granted
</Directory>
IncludeOptional /etc/apache2/conf-enabled/grammar-tutorial-web*.conf
`);
  const args = ["-d", folder, "-f", conf];
  execFileSync("apache2", [...args, "-t"], { stdio: "pipe" });
  const base = `http://127.0.0.1:${port}/`;
  const server = await start_server("Apache", "apache2", [...args, "-D", "FOREGROUND"], base);
  const log = join(folder, "error.log");
  server.log = () => readFileSync(log, "utf8").split("\n").filter((line) => line && !/:notice\]/.test(line));
  return { server, base };
}

export async function check_redirect(base) {
  const redirect = await fetch_raw(base, "/grammar");
  assert.equal(redirect.status, 301);
  assert.match(redirect.headers.location, /\/grammar\/$/);
}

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

// Every installed file with its type, compressed where it pays, never kept
// unchecked, and an unchanged one answered with a 304, with and without
// compression (browsers always ask for it).
export async function check_files(base) {
  const names = readdirSync(site);
  for (const extension of Object.keys(types))
    assert.ok(names.some((name) => extname(name) === extension), `no ${extension} file among ${names}`);
  for (const name of names) {
    const extension = extname(name);
    const { status, headers, body } = await fetch_raw(base, `/grammar/${name}`, { "Accept-Encoding": "gzip" });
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
  for (const encoding of [{}, { "Accept-Encoding": "gzip" }]) {
    const first = await fetch_raw(base, "/grammar/interjection.wasm", encoding);
    assert.ok(first.headers.etag, "no ETag");
    const again = await fetch_raw(base, "/grammar/interjection.wasm", { ...encoding, "If-None-Match": first.headers.etag });
    assert.equal(again.status, 304, `revalidated with ${JSON.stringify(encoding)}`);
    assert.equal(again.headers["cache-control"], "no-cache");
    assert.equal(again.body.length, 0);
  }
}
