// The installed web package served by Debian's Apache with the package's own
// configuration, enabled by the package as a default site has it (with the
// headers module the manual asks for): the responses' types, encodings,
// caching and content policy, and the pages in Chromium.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { content_policy } from "../../web/serve.mjs";
import { launch_browser } from "../../web/tests/harness.mjs";
import { walk_double_slash_path, walk_under_policy } from "../../web/tests/walks.mjs";
import { check_files, check_redirect, start_apache } from "./web_server.mjs";

let apache;
let base;
let browser;
let folder;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "tutorial-apache-"));
  ({ server: apache, base } = await start_apache(folder));
  browser = await launch_browser();
});

// Apache cannot write its log to a socket, as this process's output may be:
// its warnings and errors are shown here once it is stopped.
after(async () => {
  await browser?.close();
  await apache?.stop();
  const errors = apache?.log() ?? [];
  if (errors.length) console.error(errors.join("\n"));
  rmSync(folder, { recursive: true, force: true });
});

describe("the web package behind Apache", () => {
  test("/grammar leads to /grammar/", () => check_redirect(base));
  test("each file with its type, compressed where it pays, and revalidated", () => check_files(base));

  test("opened by //grammar/, every link the pages build stays on the site", () =>
    walk_double_slash_path(browser, `${base}grammar/`));

  test("under the configuration's content policy the pages keep their promises", () =>
    walk_under_policy(browser, `${base}grammar/`, content_policy));
});
