// Both programs in headless Chromium, served on 127.0.0.1: what the student
// sees (text and exact colours of the cells, the cursor), the key queue,
// a whole exercise, printing, and both ways a program ends.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  all_blank_on, answer, browser, cell, cursor, open_page, palette, row_text, screen_rows, share_browser_and_pages, url, wait_for_end, wait_for_text,
} from "./harness.mjs";

const { blue, green, red, black, white, yellow } = palette;

share_browser_and_pages();

async function open_program(name, base = url) {
  const page = await open_page(browser, `${base}${name}.html`);
  await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
  return page;
}

async function open_contents(name, base = url) {
  const page = await open_program(name, base);
  await wait_for_text(page, "Type the letter of your choice.", 22);
  return page;
}

describe("browser pages", { concurrency: true }, () => {
  test("title then Table of Contents, in the PC palette, with a blinking cursor", async () => {
    const page = await open_program("interjection");
    for (const [column, row, ch, fg, bg] of [
      [12, 2, "*", red, blue],          // the cross
      [16, 6, "*", white, blue],        // the block letters
      [50, 24, "(", red, blue],         // the legend
    ]) {
      assert.deepEqual(await cell(page, column, row), { ch, fg, bg }, `title cell ${column},${row}`);
    }

    await wait_for_text(page, "Type the letter of your choice.", 22);
    for (const [column, row, ch, fg, bg] of [
      [28, 4, "T", black, red],         // "Table of Contents"
      [22, 6, "A", yellow, red],        // entry letter
      [28, 6, "P", white, red],         // entry text "Page 55"
      [1, 21, " ", null, blue],         // blue band under the entries
      [22, 22, "T", green, blue],       // the prompt
    ]) {
      const shown = await cell(page, column, row);
      if (fg === null) delete shown.fg;   // a blank's text colour does not show
      assert.deepEqual(shown, fg === null ? { ch, bg } : { ch, fg, bg }, `contents cell ${column},${row}`);
    }
    assert.deepEqual(await cursor(page), { column: 56, row: 22, visible: true });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("keys typed during the title's pause are kept in order; keys without a character are dropped", async () => {
    const page = await open_program("interjection");
    // Arrow and Page keys would scroll a page; F2 and Shift produce nothing.
    for (const key of ["ArrowDown", "PageDown", "F2", "Shift", "x", "a"]) await page.keyboard.press(key);
    assert.match(await row_text(page, 24), /\(C\) 1988/, "still the title while it pauses");
    // x is no entry and is ignored; a opens page 55.
    await wait_for_text(page, "Part E  -  Interjection", 0, 15000);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    await page.context().close();
  });

  test("Exercise 21 from answers to summary, then Exercise 22 printed and back to the index", async () => {
    const page = await open_contents("interjection");
    await page.keyboard.press("b");
    await wait_for_text(page, "Exercise 21.");
    await page.keyboard.press("n");
    await wait_for_text(page, "My, it is a warm day!");

    // Backspace edits an answer; only the last answer is wrong.
    await page.keyboard.type("Myy");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Enter");
    const answers = ["Well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "oink"];
    for (const word of answers) await answer(page, word);
    await wait_for_text(page, "You got 9 correct");
    await page.keyboard.press("z");
    await wait_for_text(page, "The correct answers are in white on the left.");
    assert.ok((await screen_rows(page)).some((row) => row.includes("oink")), "the summary shows the answers typed");
    await wait_for_text(page, "Type N for NEXT page;  I for INDEX.  ", 24);

    // Next page: Exercise 22, the fill-in exercise.
    await page.keyboard.press("n");
    await wait_for_text(page, "Exercise 22.", 3);
    await page.keyboard.press("n");
    await wait_for_text(page, "She jumped over the stream!");
    const words = ["Wow", "Gee", "alas", "Help", "My", "", "Ouch", "Hooray", "Hurrah", "Well"];
    for (const word of words) await answer(page, word);
    await wait_for_text(page, "Type Z to view your sentences.", 24);
    await page.keyboard.press("p");   // not accepted here
    await page.keyboard.press("z");
    await wait_for_text(page, "To return to INDEX, type I.", 23);
    assert.equal(await row_text(page, 3), "     1.  Wow!  She jumped over the stream!".padEnd(80));

    await page.keyboard.press("p");
    await page.keyboard.press("P");
    await page.waitForFunction(() => window.printed?.length === 2, null, { timeout: 10000 });
    const listing = [
      "     1.  Wow! She jumped over the stream!",
      "     2.  Gee, that was a close game!",
      "     3.  The day to leave, alas, had come.",
      "     4.  Help!  The cake is burning!",
      "     5.  My, what a pretty kitten!",
      "     6.  , I broke some eggs.",
      "     7.  Ouch!  I stubbed my toe on the door.",
      "     8.  Hooray, we finally reached the top of the hill!",
      "     9.  Hurrah!  Our team won the game!",
      "    10.  Well, I think you should help her.",
    ].join("\n") + "\n\n\n\n \n ";
    assert.deepEqual(await page.evaluate(() => window.printed), [listing, listing]);

    await page.keyboard.press("i");
    await wait_for_text(page, "Type the letter of your choice.", 22);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("the print dialog opens over the screen as it stands: a failed print's notice is gone before the next try", async () => {
    const page = await open_contents("interjection");
    // The listing's frame records the grid's last row when its dialog would
    // open; the first print fails.
    await page.context().addInitScript(() => {
      window.print = function () {
        const top = window.top;
        top.last_rows = top.last_rows ?? [];
        top.last_rows.push(top.document.querySelectorAll("#screen .row")[24].textContent.trim());
        if (top.last_rows.length === 1) throw new Error("no printer");
      };
    });
    await page.keyboard.press("c");
    await wait_for_text(page, "Exercise 22.", 3);
    await page.keyboard.press("n");
    await wait_for_text(page, "She jumped over the stream!");
    for (let i = 0; i < 10; ++i) await answer(page, "Wow");
    await page.keyboard.press("z");
    await wait_for_text(page, "To return to INDEX, type I.", 23);

    await page.keyboard.press("p");
    await wait_for_text(page, "Printer not ready - nothing was printed.", 25);
    await page.keyboard.press("p");
    await page.waitForFunction(() => window.last_rows?.length === 2, null, { timeout: 10000 });
    const [, second] = await page.evaluate(() => window.last_rows);
    assert.doesNotMatch(second, /Printer not ready/);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("EXIT leaves the blank blue screen and a link that starts again", async () => {
    const page = await open_contents("interjection");
    await page.keyboard.press("I");
    assert.equal(await wait_for_end(page), 0);
    assert.ok(await all_blank_on(page, blue));
    assert.equal((await cursor(page)).visible, false);
    // Keys after the end go nowhere and do no harm.
    await page.keyboard.press("a");
    await page.getByRole("link", { name: "Start again" }).click();
    await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
