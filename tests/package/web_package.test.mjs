// The installed web package served by Debian's nginx with the package's own
// snippet, as a school's server would serve it: nginx started here on a
// loopback port with a configuration of its own that includes the snippet
// as the manual says, every page opened in Chromium at /grammar/ (and at
// //grammar/), the responses' types, encodings, caching and content policy,
// and the pages offline after one visit. TUTORIAL_SITE names the installed
// pages.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { content_policy } from "../../web/serve.mjs";
import { launch_browser, open_page, wait_for_text, worker_ready } from "../../web/tests/harness.mjs";
import { walk_double_slash_path, walk_under_policy } from "../../web/tests/walks.mjs";
import { check_files, check_redirect, start_nginx } from "./web_server.mjs";

const contents_prompt = "Type the letter of your choice.";

let browser;
let nginx;
let base;
let folder;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), "tutorial-nginx-"));
  ({ server: nginx, base } = await start_nginx(folder));
  browser = await launch_browser();
});

after(async () => {
  await browser?.close();
  await nginx?.stop();
  rmSync(folder, { recursive: true, force: true });
});

// Emscripten says so when the browser cannot compile WebAssembly as it
// arrives, for instance when it comes with another type.
const streaming_failed = (page) => page.messages.filter((text) => /streaming compile failed|MIME type/i.test(text));

describe("the web package behind nginx", () => {
  test("every page at /grammar/ reaches its Table of Contents, the main menu its chapters", async () => {
    await check_redirect(base);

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
      await page.getByRole("link", { name: "Part E - The interjection" }).click();
      await wait_for_text(page, contents_prompt, 22);
      await page.context().close();
    };
    await Promise.all([chapter("interjection"), chapter("preposition"), menu(), start()]);
  });

  test("each file with its type, compressed where it pays, and revalidated", () => check_files(base));

  test("opened by //grammar/, every link the pages build stays on the site", () =>
    walk_double_slash_path(browser, `${base}grammar/`));

  test("under the snippet's content policy the pages keep their promises", () =>
    walk_under_policy(browser, `${base}grammar/`, content_policy));

  test("after one visit every page works with the server gone and the network off", async () => {
    const page = await open_page(browser, `${base}grammar/interjection.html`);
    await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
    await worker_ready(page);

    await nginx.stop();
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
