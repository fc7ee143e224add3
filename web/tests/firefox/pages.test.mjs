// The pages in a second browser engine, Firefox ESR: every page to its
// Table of Contents, a scored exercise typed and corrected to its summary,
// the hand-off to the main menu and back, offline use after one visit, and
// printing (silently, to a PDF file: headless Firefox's print dialog could
// not be closed).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { answer, row_text, screen_rows, serve, site_copy } from "../harness.mjs";
import { launch_firefox, open_page, wait_for_text, wait_for_url } from "./firefox.mjs";

const contents_prompt = "Type the letter of your choice.";
const copyright = "(C) 1988, Vorandel Morev.";

let browser;
let server;
let url;
let printouts;
const listing_pdf = () => join(printouts, "listing.pdf");

before(async () => {
  printouts = mkdtempSync(join(tmpdir(), "tutorial-print-"));
  browser = await launch_firefox({
    "print.always_print_silent": true,
    "print.show_print_progress": false,
    "print_printer": "Mozilla Save to PDF",
    "print.printer_Mozilla_Save_to_PDF.print_to_file": true,
    "print.printer_Mozilla_Save_to_PDF.print_to_filename": listing_pdf(),
  });
  ({ server, url } = await serve());
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(printouts, { recursive: true, force: true });
});

function stop(server) {
  server.closeAllConnections();
  server.close();
}

async function open_contents(address) {
  const page = await open_page(browser, address);
  await wait_for_text(page, contents_prompt, 22);
  return page;
}

// From the Table of Contents to an exercise's first item: its letter, then N.
async function first_item(page, letter, item) {
  await page.keyboard.press(letter);
  await page.keyboard.press("n");
  await wait_for_text(page, item);
}

describe("Firefox", { concurrency: true }, () => {
  test("each page opens on its title, then its Table of Contents", async () => {
    for (const [name, entry] of [["interjection", /Page 55 +- +Interjections defined/],
                                 ["preposition", /Page 44 +- +Prepositions defined/],
                                 ["kav", /Part C +- The preposition/]]) {
      const page = await open_page(browser, `${url}${name}.html`);
      await wait_for_text(page, copyright, 24);
      await wait_for_text(page, contents_prompt, 22);
      assert.match(await row_text(page, 6), entry, name);
      assert.deepEqual(page.errors, [], name);
      await page.close_all();
    }
  });

  test("Exercise 21 typed, corrected with Backspace, scored and summed up", async () => {
    const page = await open_contents(`${url}interjection.html`);
    await first_item(page, "b", "My, it is a warm day!");
    await page.keyboard.type("Myy");
    await page.keyboard.press("Backspace");
    await page.keyboard.press("Enter");
    for (const word of ["Well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "oink"]) await answer(page, word);
    await wait_for_text(page, "You got 9 correct");
    await page.keyboard.press("z");
    await wait_for_text(page, "The correct answers are in white on the left.");
    const summary = (await screen_rows(page)).join("\n");
    assert.match(summary, /\bMy\b/);
    assert.doesNotMatch(summary, /\bMyy\b/);
    assert.match(summary, /\boink\b/);
    assert.deepEqual(page.errors, []);
    await page.close_all();
  });

  test("MAIN MENU opens the menu's page, whose entry opens the other chapter, and back", async () => {
    const page = await open_contents(`${url}interjection.html`);
    await page.keyboard.press("h");
    await wait_for_url(page, `${url}kav.html?argv=KAV.EXE`);
    await wait_for_text(page, contents_prompt, 22);
    assert.match(await row_text(page, 4), /Chapter 2 - The Parts of Speech/);
    await page.keyboard.press("c");
    await wait_for_url(page, `${url}preposition.html?argv=preposition`);
    await wait_for_text(page, "Page 44", 6);
    await wait_for_text(page, contents_prompt, 22);
    await page.keyboard.press("i");
    await wait_for_url(page, `${url}kav.html?argv=KAV.EXE`);
    await wait_for_text(page, contents_prompt, 22);
    assert.deepEqual(page.errors, []);
    await page.close_all();
  });

  test("after one visit every page works with the server gone", async () => {
    const copy = site_copy();
    const own = await serve(copy.folder);
    try {
      const page = await open_page(browser, `${own.url}interjection.html`);
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        while (registration.active.state !== "activated") await new Promise((done) => setTimeout(done, 50));
      });
      stop(own.server);
      await page.reload();
      await wait_for_text(page, contents_prompt, 22);
      await page.keyboard.press("h");
      await wait_for_url(page, `${own.url}kav.html?argv=KAV.EXE`);
      await wait_for_text(page, contents_prompt, 22);
      assert.match(await row_text(page, 4), /Chapter 2 - The Parts of Speech/);
      await page.goto(`${own.url}preposition.html`);
      await wait_for_text(page, contents_prompt, 22);
      await page.goto(`${own.url}index.html`);
      assert.equal(await page.$eval("h1", (heading) => heading.textContent), "Chapter 2: The Parts of Speech");
      assert.deepEqual(page.errors, []);
      await page.close_all();
    } finally {
      stop(own.server);
      copy.remove();
    }
  });

  test("P on the sentence view prints the student's sentences on one page", async () => {
    const page = await open_contents(`${url}interjection.html`);
    await first_item(page, "c", "She jumped over the stream!");
    for (const word of ["Wow", "Gee", "alas", "Help", "My", "", "Ouch", "Hooray", "Hurrah", "Well"]) await answer(page, word);
    await page.keyboard.press("z");
    await wait_for_text(page, "To return to INDEX, type I.", 23);
    await page.keyboard.press("p");
    const end = Date.now() + 15000;
    while (!existsSync(listing_pdf()) && Date.now() < end) await new Promise((done) => setTimeout(done, 100));
    // The file is complete once the program takes keys again.
    await page.keyboard.press("i");
    await wait_for_text(page, contents_prompt, 22);
    const pdf = listing_pdf();
    assert.match(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }), /^Pages: +1$/m);
    const lines = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" })
      .split("\n").map((line) => line.trim().replace(/\s+/g, " ")).filter((line) => /^\d+\. /.test(line));
    assert.deepEqual(lines, [
      "1. Wow! She jumped over the stream!",
      "2. Gee, that was a close game!",
      "3. The day to leave, alas, had come.",
      "4. Help! The cake is burning!",
      "5. My, what a pretty kitten!",
      "6. , I broke some eggs.",
      "7. Ouch! I stubbed my toe on the door.",
      "8. Hooray, we finally reached the top of the hill!",
      "9. Hurrah! Our team won the game!",
      "10. Well, I think you should help her.",
    ]);
    assert.deepEqual(page.errors, []);
    await page.close_all();
  });
});
