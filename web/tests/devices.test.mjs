// The page around the grid on phones, tablets, zoomed and narrow windows,
// in forced colours and on paper: characters never under the readable
// smallest size (phones held sideways show the whole grid a little smaller
// instead), each screen opening at column 1 and an answer's cursor kept in
// view with the least pan (an on-screen keyboard open too), rows without
// seams at an even pitch, zoom enlarging the text by the zoom, the start
// page legible with large link targets, the cursor visible in a high
// contrast theme, and a printed screen in its colours on one page.
import assert from "node:assert/strict";
import { inflateSync } from "node:zlib";
import { describe, test } from "node:test";

import {
  browser, cursor, device, open_page, share_browser_and_pages, url, wait_for_end, wait_for_text,
} from "./harness.mjs";

share_browser_and_pages();

// An on-screen keyboard as browsers show one: it covers the lower part of
// the page and shrinks only the visual viewport, which then reports a
// resize. window.show_keyboard(px) opens one px high (0 closes it).
const keyboard = () => {
  const real = window.visualViewport;
  const events = new EventTarget();
  let covered = 0;
  const view = new Proxy(real, {
    get(target, name) {
      if (name === "height") return target.height - covered / target.scale;
      if (name === "addEventListener") return (...args) => {
        target.addEventListener(...args);
        events.addEventListener(...args);
      };
      const value = Reflect.get(target, name, target);
      return typeof value === "function" ? value.bind(target) : value;
    },
  });
  Object.defineProperty(window, "visualViewport", { get: () => view, configurable: true });
  window.show_keyboard = (px) => {
    covered = px;
    events.dispatchEvent(new Event("resize"));
  };
};

const next_frames = (page) => page.evaluate(() => new Promise((done) =>
  requestAnimationFrame(() => requestAnimationFrame(done))));

// The grid's character size and the root's (rem) in CSS px, the device
// pixel tops of the rows, and whether the cursor's cell lies in the part of
// the page that can be seen (inside the scrolling area and the visual
// viewport).
async function grid_state(page) {
  const at = await cursor(page);
  return page.evaluate(({ column, row }) => {
    const screen = document.getElementById("screen");
    const rows = [...screen.querySelectorAll(".row")].map((line) => line.getBoundingClientRect());
    const width = rows[0].width / 80;
    const cell = { left: rows[0].left + (column - 1) * width, right: rows[0].left + column * width,
                   top: rows[row - 1].top, bottom: rows[row - 1].bottom };
    const area = screen.parentElement;
    const box = area.getBoundingClientRect();
    const view = window.visualViewport;
    const seen = {
      left: Math.max(box.left, view.offsetLeft), right: Math.min(box.left + area.clientWidth, view.offsetLeft + view.width),
      top: Math.max(box.top, view.offsetTop), bottom: Math.min(box.top + area.clientHeight, view.offsetTop + view.height),
    };
    const slack = 0.5;
    // Not covered either (by what stands under the grid, say).
    const hit = document.elementFromPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    const grid = screen.getBoundingClientRect();
    // The least sideways pan that shows the cursor's cell, from column 1.
    const least_pan = Math.max(0, cell.right - box.left + area.scrollLeft - area.clientWidth);
    return {
      whole: grid.left >= seen.left - slack && grid.right <= seen.right + slack &&
        grid.top >= seen.top - slack && rows[24].bottom <= seen.bottom + slack,
      column_one: grid.left >= seen.left - slack,
      pan: area.scrollLeft,
      least_pan,
      font: parseFloat(getComputedStyle(screen).fontSize),
      rem: parseFloat(getComputedStyle(document.documentElement).fontSize),
      tops: rows.map((line) => line.top * devicePixelRatio),
      cursor_seen: cell.left >= seen.left - slack && cell.right <= seen.right + slack &&
        cell.top >= seen.top - slack && cell.bottom <= seen.bottom + slack && screen.contains(hit),
      turn_hint: document.getElementById("turn-hint").checkVisibility(),
    };
  }, at);
}

// Every row the same whole number of device pixels below the one before.
function assert_even_pitch(tops, where) {
  const pitches = tops.slice(1).map((top, i) => top - tops[i]);
  const pitch = Math.round(pitches[0]);
  for (const [i, between] of pitches.entries())
    assert.ok(Math.abs(between - pitch) < 0.1, `${where}: row ${i + 2} ${between} device pixels below row ${i + 1}`);
}

// Pixels of the red of the Table of Contents' cells: down a
// column of blank cells (column 72 or the last one in view, rows 1 to 20, as
// far as they can be seen) and along the middle of row 6, across its runs
// of yellow and white text on red. A seam between two rows
// or two runs shows as a darker red pixel.
async function seam_pixels(page) {
  const shot = (await page.screenshot({ scale: "device" })).toString("base64");
  return page.evaluate(async (shot) => {
    // Decoded from memory: the pages' content policy loads no data: image.
    const bytes = Uint8Array.from(atob(shot), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = document.createElement("canvas");
    [canvas.width, canvas.height] = [image.width, image.height];
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const screen = document.getElementById("screen");
    const grid = screen.getBoundingClientRect();
    const area = screen.parentElement;
    const seen = area.getBoundingClientRect();
    const width = grid.width / 80;
    const ratio = devicePixelRatio;
    const odd = [];
    let checked = 0;
    const check = (x, y, across, length) => {
      const data = across ? context.getImageData(x, y, length, 1).data : context.getImageData(x, y, 1, length).data;
      checked += data.length / 4;
      // Darker red, towards black: not the edge of a letter, which blends
      // towards its own colour.
      for (let i = 0; i < data.length; i += 4)
        if (data[i] < 0xAA - 12 && data[i + 1] <= 4 && data[i + 2] <= 4)
          odd.push([across ? x + i / 4 : x, across ? y : y + i / 4, data[i], data[i + 1], data[i + 2]]);
    };
    const column = Math.min(71, Math.floor((seen.left + area.clientWidth - grid.left) / width) - 1);
    const top = Math.ceil(Math.max(grid.top, 0) * ratio) + 1;   // past the grid's own edge
    const bottom = Math.floor(Math.min(grid.top + (grid.height * 20) / 25, area.clientHeight) * ratio);
    check(Math.round((grid.left + (column + 0.5) * width) * ratio), top, false, bottom - top);
    const row = screen.querySelectorAll(".row")[5].getBoundingClientRect();
    if (row.top >= 0) {
      const left = Math.ceil(Math.max(grid.left, seen.left) * ratio) + 1;
      const right = Math.floor(Math.min(grid.right, seen.left + area.clientWidth) * ratio) - 1;
      check(left, Math.round((row.top + row.height / 2) * ratio), true, right - left);
    }
    return { column: column + 1, checked, odd: odd.slice(0, 5) };
  }, shot);
}

const profiles = ["iPhone 13", "Pixel 7", "iPad Mini", "Galaxy Tab S9"].flatMap((name) => [name, `${name} landscape`]);
const phones = new Set(["iPhone 13", "Pixel 7"]);

const tap_key = (page, name) => page.getByRole("button", { name, exact: true }).tap();

describe("phones and tablets", { concurrency: 2 }, () => {
  for (const name of profiles) {
    test(`${name}: readable characters, even rows without seams, column 1 and the answer's cursor in view, with the keyboard open too`, async () => {
      const page = await open_page(browser, `${url}interjection.html`, { ...device(name), init_scripts: [keyboard] });
      await wait_for_text(page, "Type the letter of your choice.", 22);
      await next_frames(page);
      const contents = await grid_state(page);
      // Phones held sideways show the whole grid a little smaller (below).
      const sideways_phone = phones.has(name.replace(/ landscape$/, "")) && name.endsWith("landscape");
      assert.ok(contents.font >= (sideways_phone ? 10 : 0.75 * contents.rem), `${contents.font}px characters`);
      assert_even_pitch(contents.tops, name);
      assert.ok(contents.column_one, "column 1 is in view");
      assert.equal(contents.turn_hint, phones.has(name), "the hint to turn the phone");
      const seams = await seam_pixels(page);
      assert.ok(seams.checked > 100, `only ${seams.checked} pixels of column ${seams.column} in view`);
      assert.deepEqual(seams.odd, [], "seams: darker red pixels (x, y, red, green, blue)");

      // A lesson screen reached by the bar's keys opens at column 1 too;
      // then the keyboard opens over part of the page and an answer is typed.
      await tap_key(page, "B");
      await wait_for_text(page, "Exercise 21.");
      await next_frames(page);
      assert.ok((await grid_state(page)).column_one, "column 1 of the lesson screen is in view");
      await tap_key(page, "N");
      await wait_for_text(page, "My, it is a warm day!");
      await page.tap("#screen", { position: { x: 5, y: 5 } });
      const portrait = name.endsWith("landscape") ? 0.5 : 0.4;
      await page.evaluate((share) => window.show_keyboard(Math.round(innerHeight * share)), portrait);
      for (const typed of ["", "Wel"]) {
        if (typed) {
          await page.keyboard.insertText(typed);
          await wait_for_text(page, `1. ${typed}`, 4);
        }
        await next_frames(page);
        const answering = await grid_state(page);
        assert.ok(answering.font >= 0.75 * answering.rem, `${answering.font}px characters with the keyboard open`);
        assert_even_pitch(answering.tops, `${name} with the keyboard open`);
        assert.ok(answering.cursor_seen, `the cursor is in view above the keyboard after "${typed}"`);
        assert.ok(Math.abs(answering.pan - answering.least_pan) <= 1,
                  `panned ${answering.pan}px sideways where ${answering.least_pan}px shows the cursor`);
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

// The key bar's keys not wholly in the visual viewport, or over the grid.
const keys_astray = (page) => page.evaluate(() => {
  const view = window.visualViewport;
  const grid = document.getElementById("screen").getBoundingClientRect();
  return [...document.querySelectorAll("#key-bar .key")].filter((key) => {
    const box = key.getBoundingClientRect();
    const over = box.left < grid.right && box.right > grid.left && box.top < grid.bottom && box.bottom > grid.top;
    return over || box.left < 0 || box.top < 0 || box.right > view.width || box.bottom > view.height;
  }).map((key) => key.textContent);
});

test("phones held sideways, keyboard closed: all 25 rows and 80 columns in view at 10px or more, the keys beside them", async () => {
  for (const name of ["Pixel 7 landscape", "iPhone 13 landscape", "Galaxy S9+ landscape"]) {
    const page = await open_page(browser, `${url}interjection.html`, device(name));
    await wait_for_text(page, "Type the letter of your choice.", 22);
    await next_frames(page);
    for (const screen of ["contents", "answer"]) {
      const state = await grid_state(page);
      assert.ok(state.font >= 10 && state.whole, `${name}, ${screen}: ${state.font}px characters, whole grid ${state.whole}`);
      assert.ok(state.cursor_seen, `${name}, ${screen}: the cursor is in view`);
      assert.deepEqual(await keys_astray(page), [], `${name}, ${screen}: keys out of view or over the grid`);
      if (screen === "contents") {
        await tap_key(page, "B");
        await wait_for_text(page, "Exercise 21.");
        await tap_key(page, "N");
        await wait_for_text(page, "My, it is a warm day!");
        await next_frames(page);
      }
    }
    await page.context().close();
  }
});

test("a phone held upright: answers pan only as far as the cursor, and the screen after them opens at column 1", async () => {
  const page = await open_page(browser, `${url}interjection.html`, device("iPhone 13"));
  await wait_for_text(page, "Type the letter of your choice.", 22);
  await tap_key(page, "B");
  await wait_for_text(page, "Exercise 21.");
  await tap_key(page, "N");
  await wait_for_text(page, "My, it is a warm day!");
  await page.tap("#screen", { position: { x: 5, y: 5 } });
  const words = ["My", "Well", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "fiddle"];
  for (const [i, word] of words.entries()) {
    await page.keyboard.insertText(word);
    await wait_for_text(page, `${i + 1}. ${word}`);
    await next_frames(page);
    const state = await grid_state(page);
    assert.ok(state.cursor_seen && Math.abs(state.pan - state.least_pan) <= 1,
              `"${word}": panned ${state.pan}px where ${state.least_pan}px shows the cursor`);
    assert.ok(state.pan > 0, "the answers stand beyond the columns in view");
    await page.keyboard.insertText("\n");
  }
  await wait_for_text(page, "You got all 10 correct.");
  await next_frames(page);
  const score = await grid_state(page);
  assert.ok(score.column_one && score.pan === 0, `the score opens panned ${score.pan}px`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

describe("zoom, narrow windows and the start page", { concurrency: true }, () => {
  test("zoom 125% to 400% on 1280x800 and 1280x720: the text that much larger, panning; a smaller window still fits the grid", async () => {
    for (const [width, height] of [[1280, 800], [1280, 720]]) {
      const on_screen = {};
      for (const zoom of [1, 1.25, 1.5, 2, 3, 4]) {
        // Zooming divides the window's size in CSS pixels and multiplies the
        // device pixels per CSS pixel.
        const page = await open_page(browser, `${url}interjection.html`,
          { viewport: { width: Math.round(width / zoom), height: Math.round(height / zoom) }, deviceScaleFactor: zoom });
        await wait_for_text(page, "Type the letter of your choice.", 22);
        await next_frames(page);
        const state = await grid_state(page);
        on_screen[zoom] = state.font * zoom;
        assert.ok(state.column_one, `column 1 is in view at ${zoom * 100}%`);
        assert.equal(state.whole, zoom === 1, `the whole grid in view at ${zoom * 100}%`);
        await page.context().close();
      }
      for (const zoom of [1.25, 1.5, 2, 3, 4]) {
        const ratio = on_screen[zoom] / on_screen[1];
        assert.ok(Math.abs(ratio / zoom - 1) <= 0.1, `${width}x${height} at ${zoom * 100}%: ${ratio.toFixed(2)} times the text`);
      }
    }
    const smaller = await open_page(browser, `${url}interjection.html`, { viewport: { width: 640, height: 400 } });
    await wait_for_text(smaller, "Type the letter of your choice.", 22);
    await next_frames(smaller);
    const state = await grid_state(smaller);
    assert.ok(state.whole && state.font >= 0.75 * state.rem, `${state.font}px characters in a 640x400 window`);
    await smaller.context().close();
  });

  test("the browser's font setting moves the smallest size; a 320px window pans at it", async () => {
    for (const standard of [16, 24]) {
      const page = await open_page(browser, "about:blank", { viewport: { width: 320, height: 640 } });
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Page.enable");
      await cdp.send("Page.setFontSizes", { fontSizes: { standard } });
      await page.goto(`${url}interjection.html`);
      await wait_for_text(page, "Type the letter of your choice.", 22);
      await next_frames(page);
      const state = await grid_state(page);
      assert.equal(state.rem, standard);
      assert.equal(state.font, 0.75 * standard);
      assert.ok(state.column_one);
      assert.equal(state.turn_hint, false, "no hint without a touch screen");
      await page.context().close();
    }
  });

  test("the start page at 320px: text at least 12px, links at least 24px high, a description", async () => {
    const page = await open_page(browser, `${url}index.html`, { viewport: { width: 320, height: 640 } });
    const { sizes, links, description } = await page.evaluate(() => ({
      sizes: [...document.querySelectorAll("body *")].filter((element) => element.checkVisibility() &&
        [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim()))
        .map((element) => parseFloat(getComputedStyle(element).fontSize)),
      links: [...document.querySelectorAll("a")].map((link) => link.getBoundingClientRect().height),
      description: document.querySelector('meta[name="description"]')?.content ?? "",
    }));
    assert.ok(Math.min(...sizes) >= 12, `font sizes ${sizes}`);
    assert.ok(links.length > 0 && Math.min(...links) >= 24, `link heights ${links}`);
    assert.ok(description.length > 20);
    await page.context().close();
  });

  test("after EXIT on a phone: no hint to turn it, the end line's links at least 44px high", async () => {
    const page = await open_page(browser, `${url}interjection.html`, device("Pixel 7"));
    await wait_for_text(page, "Type the letter of your choice.", 22);
    assert.equal(await page.locator("#turn-hint").isVisible(), true);
    await page.keyboard.press("i");   // EXIT
    await wait_for_end(page);
    await next_frames(page);
    assert.equal(await page.locator("#turn-hint").isVisible(), false);
    const heights = await page.$$eval("#restart a", (links) => links.map((link) => link.getBoundingClientRect().height));
    assert.equal(heights.length, 2);
    assert.ok(Math.min(...heights) >= 44, `link heights ${heights}`);
    await page.context().close();
  });
});

// The fill colours (r g b, 0 to 1) a PDF's content streams paint with, and
// its number of pages.
function pdf_contents(pdf) {
  const text = pdf.toString("latin1");
  const colours = new Set();
  for (const match of text.matchAll(/stream\r?\n/g)) {
    const start = match.index + match[0].length;
    let content;
    try {
      content = inflateSync(pdf.subarray(start, text.indexOf("endstream", start))).toString("latin1");
    } catch {
      continue;   // not a compressed content stream (a font, an image)
    }
    for (const [, r, g, b] of content.matchAll(/([\d.]+) ([\d.]+) ([\d.]+) rg\b/g))
      colours.add([r, g, b].map((v) => Number(v).toFixed(2)).join(" "));
  }
  return { colours, pages: (text.match(/\/Type\s*\/Page\b/g) ?? []).length };
}

// The contrast ratio of colour `front` (rgb or rgba, blended over `back`) to
// colour `back`, as WCAG computes it.
function contrast(front, back) {
  const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
  const [br, bg, bb] = channels(back);
  const [fr, fg, fb, alpha = 1] = channels(front);
  const blend = [[fr, br], [fg, bg], [fb, bb]].map(([f, b]) => f * alpha + b * (1 - alpha));
  const luminance = (rgb) => rgb.map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
    .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const [light, dark] = [luminance(blend), luminance([br, bg, bb])].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

describe("forced colours and printing", { concurrency: true }, () => {
  test("in forced colours the cursor keeps a colour that stands out from the cell under it", async () => {
    const page = await open_page(browser, `${url}interjection.html`);
    await page.emulateMedia({ forcedColors: "active" });
    await wait_for_text(page, "Type the letter of your choice.", 22);
    const { mark, under } = await page.evaluate(() => {
      const screen = document.getElementById("screen");
      const mark = screen.querySelector(".cursor");
      const line = screen.querySelectorAll(".row")[21];
      return { mark: getComputedStyle(mark).backgroundColor, under: getComputedStyle(line.lastElementChild).backgroundColor };
    });
    assert.ok(contrast(mark, under) >= 3, `cursor ${mark} on ${under}`);
    await page.context().close();
  });

  for (const [where, options] of [["a desktop", {}], ["a phone held sideways", device("Pixel 7 landscape")]]) {
    test(`a screen printed from ${where} is whole, on one page, in its colours even with backgrounds left out`, async () => {
      const page = await open_page(browser, `${url}interjection.html`, options);
      await wait_for_text(page, "Type the letter of your choice.", 22);
      await page.emulateMedia({ media: "print" });
      const grid = await page.evaluate(() => {
        const screen = document.getElementById("screen");
        const rows = screen.querySelectorAll(".row");
        const main = screen.parentElement;
        return { rows: rows[24].getBoundingClientRect().bottom - rows[0].getBoundingClientRect().top,
                 shown: main.getBoundingClientRect().height };
      });
      assert.ok(grid.shown >= grid.rows, `${grid.shown}px of the grid's ${grid.rows}px printed`);
      await page.emulateMedia({ media: null });
      for (const format of ["A4", "Letter"]) {
        const margin = { top: "0.4in", bottom: "0.4in", left: "0.4in", right: "0.4in" };
        const { colours, pages } = pdf_contents(await page.pdf({ format, printBackground: false, margin }));
        assert.equal(pages, 1, format);
        for (const [name, colour] of [["red", "0.67 0.00 0.00"], ["blue", "0.00 0.00 0.67"], ["yellow", "1.00 1.00 0.33"]])
          assert.ok(colours.has(colour), `${format}: no ${name} in ${[...colours]}`);
      }
      await page.context().close();
    });
  }
});
