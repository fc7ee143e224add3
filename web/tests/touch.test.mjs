// A tablet without a hardware keyboard: on an answer prompt a tap on the grid
// focuses the field its on-screen keyboard types into, and what that keyboard
// sends (inserted text, line breaks, deletions, compositions) answers the
// program exactly once, alongside any key presses; on screens that take
// letters (from the key bar) a tap focuses nothing.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  browser, open_page, row_text, screen_rows, share_browser_and_pages, url, wait_for_text,
} from "./harness.mjs";

const tablet = { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

share_browser_and_pages();

async function open_contents(options) {
  const page = await open_page(browser, `${url}interjection.html`, options);
  await wait_for_text(page, "Type the letter of your choice.", 22);
  return page;
}

const tap_key = (page, name) => page.getByRole("button", { name, exact: true }).tap();

// Exercise 21's first item on the tablet, reached by taps on the key bar,
// the field focused by a tap on the grid.
async function first_item_by_taps() {
  const page = await open_contents(tablet);
  await tap_key(page, "B");
  await wait_for_text(page, "Exercise 21.");
  await tap_key(page, "N");
  await wait_for_text(page, "My, it is a warm day!");
  await page.tap("#screen", { position: { x: 5, y: 5 } });
  return page;
}

// What has the focus, and whether the page moved or zoomed.
async function focus_state(page) {
  return page.evaluate(() => ({
    focused: document.activeElement?.className ?? "",
    scrolled: window.scrollX !== 0 || window.scrollY !== 0,
    scale: window.visualViewport.scale,
  }));
}

// An edit as a browser reports one: a cancellable beforeinput, then, unless
// it was cancelled, the change to the field and an input event.
async function edit(page, inputType, data = null) {
  await page.evaluate(([inputType, data]) => {
    const field = document.activeElement;
    const before = new InputEvent("beforeinput", { inputType, data, bubbles: true, cancelable: true });
    if (!field.dispatchEvent(before)) return;
    if (data) field.value += data;
    field.dispatchEvent(new InputEvent("input", { inputType, data, bubbles: true }));
  }, [inputType, data]);
}

// A keyboard that reports each key as pressed and again as an edit of the
// field (key down, the edit, key up), whatever became of the key press.
async function key_and_edit(page, keys) {
  await page.evaluate((keys) => {
    const field = document.activeElement;
    for (const key of keys) {
      const [inputType, data] = key === "Enter" ? ["insertLineBreak", null] : ["insertText", key];
      field.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
      if (data) field.value += data;
      field.dispatchEvent(new InputEvent("input", { inputType, data, bubbles: true }));
      field.dispatchEvent(new KeyboardEvent("keyup", { key, bubbles: true }));
    }
  }, keys);
}

// An on-screen keyboard's own key: key down without an identity ("Unidentified",
// code 229), then the text it inserts.
async function soft_keys(page, text) {
  for (const key of text) {
    await page.evaluate(() => document.activeElement.dispatchEvent(
      new KeyboardEvent("keydown", { key: "Unidentified", keyCode: 229, bubbles: true, cancelable: true })));
    await page.keyboard.insertText(key);
  }
}

describe("on-screen keyboard", { concurrency: true }, () => {
  test("a tap opens the field on an answer prompt only; inserted text, edits and compositions answer Exercise 21 once each", async () => {
    const page = await open_contents(tablet);
    const grid = () => page.$eval("#screen", (screen) => screen.getBoundingClientRect().toJSON());
    const placed = await grid();
    // The Table of Contents and a lesson page take letters: taps on the grid
    // and on the bar's letters leave the field alone.
    assert.deepEqual(await focus_state(page), { focused: "", scrolled: false, scale: 1 });
    await page.tap("#screen", { position: { x: 5, y: 5 } });
    assert.deepEqual(await focus_state(page), { focused: "", scrolled: false, scale: 1 });
    await tap_key(page, "B");
    await wait_for_text(page, "Exercise 21.");
    await page.tap("#screen", { position: { x: 5, y: 5 } });
    assert.equal((await focus_state(page)).focused, "");
    await tap_key(page, "N");
    await wait_for_text(page, "My, it is a warm day!");
    assert.equal((await focus_state(page)).focused, "");

    await page.tap("#screen", { position: { x: 5, y: 5 } });
    assert.deepEqual(await focus_state(page), { focused: "keys", scrolled: false, scale: 1 });
    assert.deepEqual(await grid(), placed, "with no keyboard showing, the grid stays where it was");
    const font_size = await page.$eval(".keys", (field) => parseFloat(getComputedStyle(field).fontSize));
    assert.ok(font_size >= 16, `field font size ${font_size}px would zoom the page on focus`);

    // Text in one go, corrected with a deletion, sent with a line break.
    await page.keyboard.insertText("Myy");
    await edit(page, "deleteContentBackward");
    await edit(page, "insertLineBreak");

    // A word composed, changed and committed, then the hardware Enter key.
    const cdp = await page.context().newCDPSession(page);
    for (const text of ["W", "We", "Wek", "Wel", "Well"])
      await cdp.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
    await cdp.send("Input.insertText", { text: "Well" });
    await page.keyboard.press("Enter");

    // Hardware keys typed into the focused field: taken as key presses only.
    await page.keyboard.type("wow");
    await edit(page, "insertParagraph");

    // Keys the keyboard does not identify come in as text.
    await soft_keys(page, "so");
    await edit(page, "insertLineBreak");

    // A keyboard reporting every key twice, as a key and as text.
    await key_and_edit(page, ["a", "l", "a", "s", "Enter"]);

    for (const word of ["ouch", "oh", "oops", "wonderful", "fiddle"]) {
      await page.keyboard.insertText(word);
      await edit(page, "insertLineBreak");
    }
    await wait_for_text(page, "You got all 10 correct.");
    assert.equal(await page.$eval(".keys", (field) => field.value), "", "the field is emptied");

    // The score takes letters: the keyboard has closed. The summary lists
    // the answers as typed.
    assert.deepEqual(await focus_state(page), { focused: "", scrolled: false, scale: 1 });
    await tap_key(page, "Z");
    await wait_for_text(page, "The correct answers are in white on the left.");
    const summary = (await screen_rows(page)).join("\n");
    for (const word of ["My", "Well", "wow", "so", "alas", "fiddle"]) assert.match(summary, new RegExp(`\\b${word}\\b`));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("Enter while a word is composed types the word, ends the composition, then submits", async () => {
    const page = await first_item_by_taps();
    const cdp = await page.context().newCDPSession(page);
    const compose = async (word) => {
      for (let i = 1; i <= word.length; ++i)
        await cdp.send("Input.imeSetComposition", { text: word.slice(0, i), selectionStart: i, selectionEnd: i });
    };
    // Ways a keyboard ends a word with Enter: the Enter key during the
    // composition, or the composition committed with a line break.
    for (const [word, enter] of [
      ["My", () => page.keyboard.press("Enter")],
      ["Well", () => cdp.send("Input.insertText", { text: "\n" })],
      ["wow", () => page.keyboard.press("Enter")],
    ]) {
      await compose(word);
      await enter();
    }
    await wait_for_text(page, "4.", 7);
    const answers = (await screen_rows(page)).slice(3, 8).map((row) => row.slice(54).trim());
    assert.deepEqual(answers, ["1. My", "2. Well", "3. wow", "4.", ""]);
    assert.equal(await page.$eval(".keys", (field) => field.value), "");
    // Nor does the keyboard add blanks or change words of its own accord.
    assert.deepEqual(await page.$eval(".keys", (field) => ["autocorrect", "autocapitalize", "autocomplete", "spellcheck"]
      .map((name) => field.getAttribute(name))), ["off", "off", "off", "false"]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("a megabyte inserted at once answers as its first characters typed one by one would", async () => {
    const text = "Wow".padEnd(1 << 20, " oh");
    const screens = [];
    for (const inserted of [text, text.slice(0, 300)]) {
      const page = await first_item_by_taps();
      await page.keyboard.insertText(inserted);
      await edit(page, "insertLineBreak");
      await wait_for_text(page, "2.", 5, 30000);
      screens.push(await screen_rows(page));
      assert.equal(await page.$eval(".keys", (field) => field.value), "");
      await page.context().close();
    }
    assert.match(screens[1][3], /1\. Wow oh/);
    assert.deepEqual(screens[0], screens[1]);
  });

  test("edits other than typing, Enter and Backspace are ignored", async () => {
    const page = await first_item_by_taps();
    await page.keyboard.insertText("M");
    for (const [type, data] of [["insertFromPaste", "oops"], ["deleteContentForward", null],
                                ["deleteWordBackward", null], ["insertText", "\u{1F600}"]])
      await edit(page, type, data);
    await page.keyboard.insertText("y");
    // Keys are taken in order: once the y shows, every edit before it is done.
    await wait_for_text(page, "1. My", 4);
    assert.equal((await row_text(page, 4)).trimEnd(), " 1.  My, it is a warm day!".padEnd(55) + "1. My");
    assert.equal(await page.$eval(".keys", (field) => field.value), "");
    await page.context().close();
  });

  test("a mouse click leaves the focus alone; after the end a tap no longer focuses the field", async () => {
    const desktop = await open_contents();
    await desktop.click("#screen");
    assert.equal((await focus_state(desktop)).focused, "");
    await desktop.context().close();

    const page = await open_contents(tablet);
    await tap_key(page, "I");   // EXIT
    await page.waitForFunction(() => document.body.dataset.ended !== undefined, null, { timeout: 15000 });
    assert.equal((await focus_state(page)).focused, "");
    await page.tap("#screen", { position: { x: 5, y: 5 } });
    assert.equal((await focus_state(page)).focused, "");
    assert.equal(await row_text(page, 1), " ".repeat(80));
    await page.context().close();
  });
});
