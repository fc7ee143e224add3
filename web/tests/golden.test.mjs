// The pages' grid against the golden screens of the programs' in-process
// walks (tests/golden): the text, every cell's colours and the cursor, read
// back cell by cell from what the page draws, for the first steps of each
// chapter and of the main menu.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { describe, test } from "node:test";

import { browser, cursor, open_page, palette, share_browser_and_pages, url } from "./harness.mjs";

share_browser_and_pages();

const golden_folder = new URL("../../tests/golden/", import.meta.url);

// A step's golden file, found by what it shows whatever its number, as rows:
// the text, the text colour and the background of each cell as hex digits
// of palette numbers, and the cursor.
function golden(walk, step) {
  const folder = new URL(`${walk}/`, golden_folder);
  const file = readdirSync(folder).find((name) => name.replace(/^\d+-/, "") === `${step}.txt`);
  assert.ok(file, `no golden file for ${walk}/${step}`);
  const lines = readFileSync(new URL(file, folder), "utf8").split("\n");
  const block = (title) => lines.slice(lines.indexOf(title) + 1, lines.indexOf(title) + 26);
  const [, column, row] = lines.find((line) => line.startsWith("cursor")).match(/column (\d+) row (\d+)/);
  return {
    text: block("text").map((line) => line.slice(4, -1)),
    fg: block("text colour").map((line) => line.slice(4)),
    bg: block("background").map((line) => line.slice(4)),
    cursor: { column: Number(column), row: Number(row) },
  };
}

// In the page: each row's text and each cell's rendered text colour and
// background as #RRGGBB.
const grid_cells = () => {
  const hex = (rgb) => "#" + rgb.match(/\d+/g).slice(0, 3)
    .map((n) => Number(n).toString(16).padStart(2, "0").toUpperCase()).join("");
  return [...document.querySelectorAll("#screen .row")].map((line) => {
    const fg = [], bg = [];
    for (const span of line.children) {
      const style = getComputedStyle(span);
      for (let i = 0; i < span.textContent.length; ++i) {
        fg.push(hex(style.color));
        bg.push(hex(style.backgroundColor));
      }
    }
    return { text: line.textContent, fg, bg };
  });
};

const palette_numbers = Object.values(palette);
const digits = (colours) => colours.map((c) => palette_numbers.indexOf(c).toString(16)).join("");

// Waits until the grid shows the golden step's text, then compares all of it.
async function expect_step(page, walk, step) {
  const want = golden(walk, step);
  try {
    await page.waitForFunction((rows) => {
      const shown = [...document.querySelectorAll("#screen .row")].map((row) => row.textContent);
      return shown.length === rows.length && shown.every((row, i) => row === rows[i]);
    }, want.text, { timeout: 15000 });
  } catch {
    // The text never came: the comparison below says where it differs.
  }
  const cells = await page.evaluate(grid_cells);
  assert.deepEqual(cells.map((row) => row.text), want.text, `${walk}/${step}: text`);
  assert.deepEqual(cells.map((row) => digits(row.fg)), want.fg, `${walk}/${step}: text colours`);
  assert.deepEqual(cells.map((row) => digits(row.bg)), want.bg, `${walk}/${step}: backgrounds`);
  const { column, row } = await cursor(page);
  assert.deepEqual({ column, row }, want.cursor, `${walk}/${step}: cursor`);
}

// Each walk: its page, and the steps of its golden walk with the keys that
// lead to each.
const walks = [
  ["interjection.html", "interjection-chain",
    [["", "title"], ["", "contents"], ["a", "page-55"],
     ["N", "exercise-21-directions"], ["N", "exercise-21-first-item"]]],
  ["preposition.html", "preposition-chain",
    [["", "title"], ["", "contents"], ["A", "page-44-first-screen"], ["N", "page-44-list"]]],
  ["kav.html", "main-menu", [["", "title"], ["", "menu"]]],
];

describe("golden screens in the browser", { concurrency: true }, () => {
  for (const [page_name, walk, steps] of walks) {
    test(`${page_name}: ${walk}`, async () => {
      const page = await open_page(browser, `${url}${page_name}`);
      for (const [keys, step] of steps) {
        for (const key of keys) await page.keyboard.type(key);
        await expect_step(page, walk, step);
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
