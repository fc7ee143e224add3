// A page that cannot run says so in plain words instead of showing a blank
// screen: no WebAssembly, a file that fails to load, a page opened from disk.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { browser, share_browser_and_pages, site, url, wait_for_text } from "./harness.mjs";

share_browser_and_pages();

// Opens `address` in a fresh context made ready by `prepare`; the notice
// the page shows, once it shows one, and whether the grid is still there.
async function notice_of(address, prepare = async () => {}) {
  const context = await browser.newContext();
  try {
    await prepare(context);
    const page = await context.newPage();
    await page.goto(address);
    const notice = page.getByRole("alert");
    await notice.waitFor({ state: "visible", timeout: 10000 });
    return { text: await notice.innerText(), grid_shown: await page.locator("#screen").isVisible() };
  } finally {
    await context.close();
  }
}

describe("pages that cannot run", { concurrency: true }, () => {
  test("a browser without WebAssembly", async () => {
    const { text, grid_shown } = await notice_of(`${url}interjection.html`, (context) =>
      context.addInitScript(() => { delete window.WebAssembly; }));
    assert.match(text, /^This browser cannot run the tutorial: it has no WebAssembly/);
    assert.equal(grid_shown, false);
  });

  for (const file of ["interjection.wasm", "interjection.js", "tutorial.js", "tutorial.css"]) {
    test(`${file} fails to load`, async () => {
      const { text } = await notice_of(`${url}interjection.html`, (context) =>
        context.route(`**/${file}`, (route) => route.abort()));
      assert.equal(text, `A file this page needs (${file}) could not be loaded. ` +
                         "Check the connection, then reload the page.");
    });
  }

  test("a helper the page can do without fails to load: the program runs", async () => {
    const context = await browser.newContext();
    try {
      await context.route(/\/(offline|announce)\.js$|\.png$|\.svg$|\.webmanifest$/, (route) => route.abort());
      const page = await context.newPage();
      await page.goto(`${url}interjection.html`);
      await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
      assert.equal(await page.getByRole("alert").isVisible(), false);
    } finally {
      await context.close();
    }
  });

  test("a page opened from disk", async () => {
    const { text, grid_shown } = await notice_of(pathToFileURL(join(resolve(site), "preposition.html")).href);
    assert.match(text, /^This page was opened from a file on disk/);
    assert.match(text, /open the page by its http:\/\/ or https:\/\/ address\.$/);
    // Only what the folder of pages and the computer it is on offer.
    assert.match(text, /python3 -m http\.server --bind 127\.0\.0\.1 in that folder/);
    assert.doesNotMatch(text, /serve\.sh/);
    assert.equal(grid_shown, false);
  });
});
