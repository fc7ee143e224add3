// The pages on hosts that make trouble: opened by a path starting with
// "//", from a host that refuses HEAD, and under a strict content policy.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import { content_policy, start_server } from "../serve.mjs";
import { browser, open_page, row_text, share_browser_and_pages, site, url, wait_for_text } from "./harness.mjs";
import { walk_double_slash_path, walk_under_policy } from "./walks.mjs";

share_browser_and_pages();

const prompt = "Type the letter of your choice.";

describe("hostile hosts", { concurrency: true }, () => {
  test("a path starting with //: every link the pages build stays on the site", () =>
    walk_double_slash_path(browser, url));

  for (const status of [405, 501]) {
    test(`a host that answers ${status} to HEAD: the menu lists both chapters, MAIN MENU opens it`, async () => {
      const host = await start_server(site, 0, { head_status: status });
      try {
        const page = await open_page(browser, `${host.url}interjection.html`);
        await wait_for_text(page, prompt, 22);
        await page.keyboard.press("h");   // MAIN MENU
        await page.waitForURL(`${host.url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
        await wait_for_text(page, prompt, 22);
        assert.match(await row_text(page, 6), /C +Part C +- The preposition/);
        assert.match(await row_text(page, 7), /E +Part E +- The interjection/);
        assert.match(await row_text(page, 8), /X +EXIT/);
        assert.deepEqual(page.errors, []);
        await page.context().close();
      } finally {
        host.server.close();
      }
    });
  }

  test("no page holds inline script, event handler or style", () => {
    for (const name of readdirSync(site).filter((file) => file.endsWith(".html"))) {
      const html = readFileSync(join(site, name), "utf8");
      assert.deepEqual(html.match(/<script\b(?![^>]*\bsrc=)[^>]*>/gi), null, name);
      assert.deepEqual(html.match(/<[^>]*\s(on\w+|style)=[^>]*>/gi), null, name);
      assert.deepEqual(html.match(/<style\b/gi), null, name);
    }
  });

  test("under the test server's strict content policy the pages keep their promises", () =>
    walk_under_policy(browser, url, content_policy));
});
