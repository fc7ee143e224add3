// The installed web package served by Debian's Apache with the package's own
// configuration, as `a2enconf grammar-tutorial-web && a2enmod headers` sets
// up a default site: Apache started here in the foreground on a loopback
// port with a server root and configuration of its own, which loads the
// modules a default Debian Apache enables (with Debian's settings for them)
// plus headers, and includes the installed file as it stands. Only reads
// /etc/apache2; the system's own Apache, running or not, is left alone.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { check_files, check_redirect, free_port, start_server } from "./web_server.mjs";

const snippet = "/etc/apache2/conf-available/grammar-tutorial-web.conf";
const modules = "/etc/apache2/mods-available";
const enabled = ["mpm_event", "authz_core", "alias", "dir", "mime", "filter", "deflate", "headers"];

let apache;
let base;
let folder;

async function start_apache(folder) {
  const port = await free_port();
  mkdirSync(join(folder, "empty"));
  const includes = enabled.flatMap((name) => [`Include ${modules}/${name}.load`, `IncludeOptional ${modules}/${name}.conf`]);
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
Include ${snippet}
`);
  base = `http://127.0.0.1:${port}/`;
  return start_server("Apache", "apache2", ["-d", folder, "-f", conf, "-D", "FOREGROUND"], base);
}

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "tutorial-apache-"));
  apache = await start_apache(folder);
});

// Apache cannot write its log to a socket, as this process's output may be:
// its warnings and errors are shown here once it is stopped.
after(async () => {
  await apache?.stop();
  const log = join(folder, "error.log");
  if (existsSync(log)) {
    const errors = readFileSync(log, "utf8").split("\n").filter((line) => line && !/:notice\]/.test(line));
    if (errors.length) console.error(errors.join("\n"));
  }
  rmSync(folder, { recursive: true, force: true });
});

describe("the web package behind Apache", () => {
  test("/grammar leads to /grammar/", () => check_redirect(base));
  test("each file with its type, compressed where it pays, and revalidated", () => check_files(base));
});
