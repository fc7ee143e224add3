// The main menu's page, kav.html: a chapter's MAIN MENU lands on it without
// the title, its entries open the chapters' pages, and a person opening it
// sees the title first; a chapter whose page is not there gets no entry.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  browser, cell, open_page, palette, row_text, serve, share_browser_and_pages, site_copy, url, wait_for_end, wait_for_text,
} from "./harness.mjs";

const { red, yellow, white } = palette;

share_browser_and_pages();

// Notes, page by page, whether the title screen was ever drawn.
const watch_for_title = () => {
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver(() => {
      if (document.querySelectorAll("#screen .row")[23]?.textContent.includes("(C) 1988")) window.title_seen = true;
    }).observe(document.getElementById("screen"), { subtree: true, childList: true, characterData: true });
  });
};

// `options` add to those of the page's browser context.
async function open_watched(address, options = {}) {
  const page = await open_page(browser, "about:blank", options);
  await page.context().addInitScript(watch_for_title);
  page.dialogs = [];
  page.on("dialog", (dialog) => {
    page.dialogs.push(dialog.type());
    dialog.dismiss();
  });
  await page.goto(address);
  return page;
}

const menu_prompt = "Type the letter of your choice.";

async function assert_menu(page, lines) {
  await wait_for_text(page, menu_prompt, 22);
  assert.match(await row_text(page, 4), /Chapter 2 - The Parts of Speech/);
  for (const [i, pattern] of lines.entries()) assert.match(await row_text(page, 6 + i), pattern);
  assert.equal((await row_text(page, 6 + lines.length)).trim(), "", "no further entry");
}

describe("main menu page", { concurrency: true }, () => {
  test("chapter, MAIN MENU, the menu without its title, the other chapter and back, EXIT", async () => {
    const page = await open_watched(`${url}interjection.html`);
    await wait_for_text(page, menu_prompt, 22);
    await page.keyboard.press("h");
    await page.waitForURL(`${url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
    await assert_menu(page, [/C +Part C +- The preposition/, /E +Part E +- The interjection/, /X +EXIT/]);
    assert.equal(await page.evaluate(() => window.title_seen), undefined, "the menu skips its title");
    assert.deepEqual(await cell(page, 22, 6), { ch: "C", fg: yellow, bg: red });
    assert.deepEqual(await cell(page, 28, 6), { ch: "P", fg: white, bg: red });

    await page.keyboard.press("c");
    await page.waitForURL(`${url}preposition.html?argv=preposition`, { timeout: 15000 });
    await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
    await wait_for_text(page, "Page 44", 6);
    await wait_for_text(page, menu_prompt, 22);
    await page.keyboard.press("i");
    await page.waitForURL(`${url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
    await wait_for_text(page, menu_prompt, 22);

    await page.keyboard.press("x");
    assert.equal(await wait_for_end(page), 0);
    assert.equal(await page.getByRole("link", { name: "Start again" }).getAttribute("href"), "./kav.html");
    assert.equal(await page.getByRole("link", { name: "Start page" }).getAttribute("href"), "index.html");
    assert.deepEqual(page.dialogs, [], "no question on the way");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("opened by a person from the start page: the title, then only the chapters whose pages are there", async () => {
    const copy = site_copy({ "interjection.html": null });
    const { server: own, url: base } = await serve(copy.folder);
    try {
      const page = await open_watched(`${base}index.html`);
      await page.getByRole("link", { name: "Main Menu" }).click();
      await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
      await assert_menu(page, [/C +Part C +- The preposition/, /X +EXIT/]);
      await page.keyboard.press("e");   // no entry: ignored
      await page.keyboard.press("c");
      await page.waitForURL(`${base}preposition.html?argv=preposition`, { timeout: 15000 });
      await page.context().close();
    } finally {
      own.close();
      copy.remove();
    }
  });

  test("a chapter's page gone after the menu was drawn: the reason, then the menu without it", async () => {
    const copy = site_copy();
    const { server: own, url: base } = await serve(copy.folder);
    try {
      // The server's answers count: no service worker answers from its files.
      const page = await open_watched(`${base}kav.html?argv=KAV.EXE`, { serviceWorkers: "block" });
      await assert_menu(page, [/C +Part C/, /E +Part E/, /X +EXIT/]);
      rmSync(join(copy.folder, "preposition.html"));
      await page.keyboard.press("c");
      await wait_for_text(page, "preposition: No such file or directory", 17);
      assert.equal((await row_text(page, 17)).indexOf("preposition:"), 34);
      assert.match(await row_text(page, 12), /^ {34}Loading the preposition/);
      await page.keyboard.press("m");
      await assert_menu(page, [/E +Part E/, /X +EXIT/]);
      assert.equal(page.url(), `${base}kav.html?argv=KAV.EXE`);
      await page.context().close();
    } finally {
      own.close();
      copy.remove();
    }
  });
});
