// The server configurations the web package's manual has the administrator
// write, with the package installed, removed or purged (TUTORIAL_PACKAGE:
// served or gone): nginx's and Apache's configuration tests pass (Debian's
// own Apache configuration of this machine too), no link is left dangling in
// conf-enabled, and /grammar/ serves the start page or answers 404.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, lstatSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import { site } from "../../web/tests/harness.mjs";
import { fetch_raw, start_apache, start_nginx } from "./web_server.mjs";

const served = process.env.TUTORIAL_PACKAGE === "served";
const enabled = "/etc/apache2/conf-enabled";

async function check_site(start) {
  const folder = mkdtempSync(join(tmpdir(), "tutorial-config-"));
  let server;
  try {
    let base;
    ({ server, base } = await start(folder));
    const { status, body } = await fetch_raw(base, "/grammar/");
    if (served) {
      assert.equal(status, 200);
      assert.ok(body.equals(readFileSync(join(site, "index.html"))));
    } else {
      assert.equal(status, 404);
    }
  } finally {
    await server?.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

describe(`the documented server configurations, the package ${served ? "installed" : "gone"}`, () => {
  test("nginx: nginx -t passes, /grammar/ as it should be", () => check_site(start_nginx));

  test("Apache: its configuration tests pass, conf-enabled holds no dangling link, /grammar/ as it should be", async () => {
    for (const name of readdirSync(enabled))
      assert.ok(existsSync(join(enabled, name)), `${name} in conf-enabled names nothing`);
    assert.equal(lstatSync(join(enabled, "grammar-tutorial-web.conf"), { throwIfNoEntry: false })?.isSymbolicLink() ?? false,
                 served, "the package's configuration enabled");
    execFileSync("apache2ctl", ["configtest"], { stdio: "pipe" });
    await check_site(start_apache);
  });
});
