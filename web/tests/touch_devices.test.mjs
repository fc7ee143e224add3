// The chapters on touch devices with nothing but the key bar and the
// device's keyboard (text inserted as an on-screen keyboard does): a whole
// walk from the title to the main menu, and on phones and tablets upright
// and sideways, every key the bar offers is taken by the wait it is offered
// for.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  browser, node_module, open_page, screen_rows, share_browser_and_pages, url, wait_for_text,
} from "./harness.mjs";

const { devices } = node_module("playwright-core");

share_browser_and_pages();

const contents_prompt = "Type the letter of your choice.";

// The labels of the keys the bar offers (Backspace on an empty answer is
// shown, but does nothing).
const bar_keys = (page) => page.$$eval("#key-bar:not([hidden]) .key:not([aria-disabled=true])",
                                       (keys) => keys.map((key) => key.textContent));

// Taps `key` on the bar and waits for the program to act on it: the grid
// changes, a listing is printed or the program ends. A key the wait refused
// would change nothing.
async function tap_taken(page, key) {
  const before = await page.evaluate(() => [document.getElementById("screen").textContent, window.printed?.length ?? 0]);
  await page.getByRole("button", { name: key, exact: true }).tap();
  try {
    await page.waitForFunction(([grid, printed]) =>
      document.getElementById("screen").textContent !== grid || (window.printed?.length ?? 0) !== printed ||
      document.body.dataset.ended !== undefined, before, { timeout: 5000 });
  } catch {
    assert.fail(`the bar offered ${key}, but the screen did not take it:\n${(await screen_rows(page)).join("\n")}`);
  }
}

// The bar's keys smaller than 44 CSS px square or not wholly in view, and
// the cursor if the bar stands over it.
const out_of_reach = (page) => page.evaluate(() => {
  const view = window.visualViewport;
  const inside = (box) => box.left >= 0 && box.top >= 0 && box.right <= view.width && box.bottom <= view.height;
  const found = [];
  for (const key of document.querySelectorAll("#key-bar .key")) {
    const box = key.getBoundingClientRect();
    if (box.width < 44 || box.height < 44 || !inside(box)) found.push(`${key.textContent} ${JSON.stringify(box)}`);
  }
  const mark = document.querySelector("#screen .cursor").getBoundingClientRect();
  const keys = document.querySelector(".touch-keys").getBoundingClientRect();
  const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
  if (overlap(mark, keys)) found.push("cursor");
  return found;
});

// The entry a letter opens on a Table of Contents, or "" off one.
async function entry_of(page, letter) {
  const rows = await screen_rows(page);
  return rows.map((row) => row.match(new RegExp(`^ +${letter} {3,}(\\S.*?) *$`))?.[1]).find(Boolean) ?? "";
}

// A tap on the grid near its top left corner (in view on every screen).
const tap_grid = (page) => page.tap("#screen", { position: { x: 5, y: 5 } });

// Answers the answer prompt with `word` as the device's keyboard types it
// (CDP's Input.insertText), then Enter on the bar.
async function answer_by_touch(page, word) {
  if (word) await page.keyboard.insertText(word);
  await tap_taken(page, "Enter");
}

describe("touch devices", { concurrency: true }, () => {
  test("title, contents, Exercise 21 to its summary and MAIN MENU, by taps and inserted text only", async () => {
    const page = await open_page(browser, `${url}interjection.html`, devices["Pixel 7 landscape"]);
    await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
    assert.deepEqual(await bar_keys(page), [], "the title's pause takes no keys");
    await wait_for_text(page, contents_prompt, 22);
    const letters = (await screen_rows(page)).map((row) => row.match(/^ {21}([A-Z]) {5}/)?.[1]).filter(Boolean);
    assert.equal(letters.join(""), "ABCDEFGHIJKL");
    assert.deepEqual(await bar_keys(page), letters, "the contents' letters, from the program");

    await tap_taken(page, "B");
    await wait_for_text(page, "Exercise 21.");
    await tap_taken(page, "N");
    await wait_for_text(page, "My, it is a warm day!");
    assert.deepEqual(await bar_keys(page), ["Enter"]);
    // The bar's letters gave the field no focus: the hint asks for a tap.
    assert.notEqual(await page.evaluate(() => document.activeElement.className), "keys");
    assert.equal(await page.locator("#tap-hint").isVisible(), true);
    await tap_grid(page);
    assert.equal(await page.evaluate(() => document.activeElement.className), "keys", "the tap gave the field the focus");
    assert.equal(await page.locator("#tap-hint").isVisible(), false);
    await page.keyboard.insertText("Myy");
    assert.deepEqual(await bar_keys(page), ["Enter", "Backspace"]);
    await tap_taken(page, "Backspace");
    await tap_taken(page, "Enter");
    for (const word of ["Well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "oink"]) await answer_by_touch(page, word);
    await wait_for_text(page, "You got 9 correct");
    assert.ok((await bar_keys(page)).includes("Z"));
    await tap_taken(page, "Z");
    await wait_for_text(page, "The correct answers are in white on the left.");
    const summary = (await screen_rows(page)).join("\n");
    assert.match(summary, /\bMy\b/);
    assert.match(summary, /\boink\b/);

    await tap_taken(page, "I");
    await wait_for_text(page, contents_prompt, 22);
    await page.getByRole("button", { name: "H", exact: true }).tap();
    await page.waitForURL(`${url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
    await wait_for_text(page, contents_prompt, 22);
    assert.deepEqual(await bar_keys(page), ["C", "E", "X"], "the menu's own entries");
    // After the page change nothing has the focus, and the menu asks for a
    // letter, not an answer: no hint.
    assert.notEqual(await page.evaluate(() => document.activeElement.className), "keys");
    assert.equal(await page.locator("#tap-hint").isVisible(), false);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  // Phones and tablets, upright and sideways: a walk through both chapters'
  // screens tapping the bar's keys in turn (never EXIT or MAIN MENU), each
  // large enough to hit and taken by its wait.
  const profiles = ["iPhone 13", "iPhone 13 landscape", "Pixel 7", "Pixel 7 landscape",
                    "iPad Mini", "iPad Mini landscape", "Galaxy Tab S4", "Galaxy Tab S4 landscape"];
  for (const [index, profile] of profiles.entries()) {
    test(`${profile}: no key the bar offers is refused`, async () => {
      const chapter = index % 2 ? "preposition" : "interjection";
      const page = await open_page(browser, `${url}${chapter}.html`, devices[profile]);
      await wait_for_text(page, contents_prompt, 22);
      let choice = index + 1;   // a fixed pseudo-random walk of its own for each profile
      for (let step = 0; step < 16; ++step) {
        const offered = await bar_keys(page);
        assert.ok(offered.length > 0, `no keys offered:\n${(await screen_rows(page)).join("\n")}`);
        assert.deepEqual(await out_of_reach(page), [], `${profile}: keys that are too small or out of view`);
        if (offered.includes("Enter")) {
          // An answer (an empty one would only be asked for again).
          assert.deepEqual(offered, ["Enter"], "Backspace on an empty answer");
          if (!(await page.evaluate(() => document.activeElement.className === "keys"))) await tap_grid(page);
          await page.keyboard.insertText("inn");
          await tap_taken(page, "Backspace");
          await tap_taken(page, "Enter");
          continue;
        }
        const keys = [];
        for (const key of offered) if (!/EXIT|MAIN MENU/.test(await entry_of(page, key))) keys.push(key);
        choice = (choice * 1103515245 + 12345) % 2147483648;
        await tap_taken(page, keys[Math.floor(choice / 65536) % keys.length]);
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
