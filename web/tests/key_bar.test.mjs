// The key bar and the "Tap to type" hint of touch devices, driven by a
// stand-in program on the real page: the bar offers exactly the keys each
// wait reports, its keys do nothing between waits, taps anywhere give the
// typing field the focus while an answer is asked for and take it away on a
// screen of letters, and a fine pointer shows none of it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { launch_browser, open_page, serve, site, site_copy } from "./harness.mjs";

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Goes through `window.script`'s waits as the program's key reads do: each
// wait ([letters, typing], or [] for a program that reports no keys) is
// repeated until a key it takes arrives, an answer's keys moving the cursor
// as their echo would; every key received is recorded with its wait. A wait
// marked "hold" holds the program after it until the test calls
// window.release().
const program = `
(async () => {
  const cells = new Uint8Array(80 * 25 * 2);
  for (let i = 0; i < cells.length; i += 2) [cells[i], cells[i + 1]] = [32, 0x1F];
  window.received = [];
  let column = 1;
  for (const [index, [letters, typing, hold]] of window.script.entries()) {
    for (;;) {
      tutorial.present(cells, column, 1);
      window.wait = index;
      const key = letters === undefined ? await tutorial.nextKey() : await tutorial.nextKey(letters, typing);
      window.received.push([index, key]);
      if (typing) column = key === 8 ? Math.max(1, column - 1) : key === 13 ? 1 : column + 1;
      const taken = typing ? key === 13 : letters === undefined || letters.includes(String.fromCharCode(key).toUpperCase());
      if (taken) break;
    }
    if (hold) await new Promise((done) => { window.release = done; });
  }
  window.wait = "done";
})();
`;

const script = [["", true, "hold"], ["IPN", false], []];

let browser;
let copy;
let server;
let url;

before(async () => {
  const chapter = readFileSync(join(site, "interjection.html"), "utf8");
  copy = site_copy({
    "waits.html": chapter.replace('<script src="interjection.js" async></script>',
      '<script src="waits.js" defer></script>'),
    // In the program's file: the test server's content policy runs no inline script.
    "waits.js": `window.script = ${JSON.stringify(script)};\n${program}`,
  });
  browser = await launch_browser();
  ({ server, url } = await serve(copy.folder));
});

after(async () => {
  await browser?.close();
  server?.close();
  copy?.remove();
});

const wait_for_wait = (page, index) =>
  page.waitForFunction((index) => window.wait === index, index, { timeout: 5000 });

// The labels of the bar's keys as shown (none when the bar is hidden, "(off)"
// after a key that does nothing), and whether the hint shows and the field
// has the focus.
async function touch_state(page) {
  return page.evaluate(() => {
    const shown = (element) => element.checkVisibility();
    const bar = document.getElementById("key-bar");
    return {
      keys: shown(bar) ? [...bar.querySelectorAll(".key")].filter(shown)
        .map((key) => key.textContent + (key.getAttribute("aria-disabled") === "true" ? " (off)" : "")) : [],
      hint: shown(document.getElementById("tap-hint")),
      focused: document.activeElement?.className === "keys",
    };
  });
}

const tap_key = (page, name) => page.getByRole("button", { name, exact: true }).tap();
const received = (page) => page.evaluate(() => window.received);

describe("key bar", { concurrency: true }, () => {
  test("each wait's keys, taken only while it waits; the hint until the field has the focus", async () => {
    const page = await open_page(browser, `${url}waits.html`, phone);
    await wait_for_wait(page, 0);
    assert.deepEqual(await touch_state(page), { keys: ["Enter", "Backspace (off)"], hint: true, focused: false });
    assert.equal(await page.getByText("Tap to type", { exact: true }).count(), 1);

    // A tap on the black band beside the grid gives the field the focus;
    // Backspace on the empty answer gives nothing.
    await page.touchscreen.tap(4, 4);
    assert.deepEqual(await touch_state(page), { keys: ["Enter", "Backspace (off)"], hint: false, focused: true });
    await page.getByRole("button", { name: "Backspace", exact: true }).tap({ force: true });
    assert.deepEqual(await received(page), []);

    // A word the keyboard is still composing is ended by a key of the bar:
    // typed as it stands, then the key, and nothing more of it afterwards.
    const cdp = await page.context().newCDPSession(page);
    for (const text of ["a", "ab"])
      await cdp.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
    assert.deepEqual((await touch_state(page)).keys, ["Enter", "Backspace"]);
    await tap_key(page, "Backspace");
    await page.keyboard.insertText("c");
    await tap_key(page, "Enter");
    const answer = [[0, 97], [0, 98], [0, 8], [0, 99], [0, 13]];
    assert.deepEqual((await received(page)).slice(0, 3), answer.slice(0, 3));

    // While the program holds, the keys rest: a tap gives it nothing.
    await tap_key(page, "Enter");
    await page.evaluate(() => window.release());
    await wait_for_wait(page, 1);
    assert.deepEqual(await received(page), answer);
    // Letters are asked for: the keyboard closes, and neither a tap on the
    // grid nor one on the bar brings it back.
    assert.deepEqual(await touch_state(page), { keys: ["I", "P", "N"], hint: false, focused: false });
    await page.tap("#screen");
    assert.equal((await touch_state(page)).focused, false);
    await tap_key(page, "N");
    await wait_for_wait(page, 2);
    assert.deepEqual(await received(page), [...answer, [1, 78]]);
    assert.deepEqual(await touch_state(page), { keys: [], hint: false, focused: false });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("the hint comes back when the field loses the focus during an answer", async () => {
    const page = await open_page(browser, `${url}waits.html`, phone);
    await wait_for_wait(page, 0);
    await page.tap("#screen");
    assert.equal((await touch_state(page)).hint, false);
    await page.evaluate(() => document.activeElement.blur());
    assert.deepEqual(await touch_state(page), { keys: ["Enter", "Backspace (off)"], hint: true, focused: false });
    await tap_key(page, "Enter");
    assert.deepEqual(await touch_state(page), { keys: ["Enter", "Backspace (off)"], hint: false, focused: true });
    await page.context().close();
  });

  test("a fine pointer shows neither bar nor hint, and the grid keeps its place", async () => {
    const page = await open_page(browser, `${url}waits.html`);
    await wait_for_wait(page, 0);
    assert.equal(await page.$eval(".touch-keys", (block) => getComputedStyle(block).display), "none");
    const grid = await page.locator("#screen").boundingBox();
    await page.$eval(".touch-keys", (block) => block.remove());
    assert.deepEqual(await page.locator("#screen").boundingBox(), grid);
    await page.context().close();
  });
});
