// How a chapter's page ends or hands over: the loading line while the main
// menu's page is looked up (the look-up answered only after 300 ms), the
// error line when it is not there, the end screen's reason and links, and
// the question before leaving a chapter that still runs.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import {
  all_blank_on, launch_browser, open_page, palette, serve_slowly, site, site_copy, wait_for_end,
  wait_for_text,
} from "./harness.mjs";

const { blue } = palette;
const loading_line = " ".repeat(34) + "Loading Main Menu . . .  .".padEnd(46);
const error_line = " ".repeat(34) + "KAV: No such file or directory".padEnd(46);

// At every animation frame, rows 12 and 17 as that frame paints them (each
// distinct pair once); and the first frame with the loading line: when
// (the wall clock the test server also reads) and in which colours.
const record_frames = () => {
  window.painted_rows = [];
  const sample = () => {
    const rows = document.querySelectorAll("#screen .row");
    if (rows.length === 25) {
      const seen = [rows[11].textContent, rows[16].textContent];
      const last = window.painted_rows.at(-1);
      if (!last || last[0] !== seen[0] || last[1] !== seen[1]) window.painted_rows.push(seen);
      if (!window.loading_painted && seen[0].includes("Loading Main Menu")) {
        const run = [...rows[11].children].find((span) => span.textContent.includes("Loading"));
        const style = getComputedStyle(run);
        window.loading_painted = { at: Date.now(), color: style.color, background: style.backgroundColor };
      }
    }
    requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
};

let browser;

before(async () => {
  browser = await launch_browser();
});

after(async () => {
  await browser?.close();
});

// The chapter's Table of Contents from a server that answers the look-up of
// kav.html 300 ms late; `extra` changes the pages as site_copy does. No
// service worker: once one has the files, it answers the look-up at once.
async function contents_behind_slow_look_up(program, extra = {}) {
  const copy = site_copy(extra);
  const slow = await serve_slowly(copy.folder, "/kav.html", 300);
  const page = await open_page(browser, `${slow.url}${program}.html`, { serviceWorkers: "block" });
  await page.context().addInitScript(record_frames);
  await page.evaluate(record_frames);
  page.dialogs = [];
  page.on("dialog", (dialog) => {
    page.dialogs.push(dialog.type());
    dialog.dismiss();
  });
  await wait_for_text(page, "Type the letter of your choice.", 22);
  const close = async () => {
    await page.context().close();
    slow.server.close();
    copy.remove();
  };
  return { page, slow, close };
}

// The loading line was painted, green on blue, before the look-up was
// answered.
async function assert_loading_while_looking_up(page, slow) {
  await page.waitForFunction(() => window.loading_painted, null, { timeout: 5000 });
  const painted = await page.evaluate(() => window.loading_painted);
  assert.ok(slow.answered.length === 0 || painted.at <= slow.answered[0],
            "painted before the look-up was answered");
  assert.deepEqual([painted.color, painted.background], ["rgb(0, 170, 0)", "rgb(0, 0, 170)"]);
  assert.ok((await page.evaluate(() => window.painted_rows)).some(([row_12]) => row_12 === loading_line));
}

describe("hand-off and end", { concurrency: true }, () => {
  test("MAIN MENU without kav.html: loading line, error line, then the reason under the blank blue screen", async () => {
    const { page, slow, close } = await contents_behind_slow_look_up("interjection", { "kav.html": null });
    try {
      await page.keyboard.press("h");
      await assert_loading_while_looking_up(page, slow);

      assert.equal(await wait_for_end(page), 0);
      assert.equal(slow.arrivals.length, 1);
      const frames = await page.evaluate(() => window.painted_rows);
      assert.ok(frames.some(([row_12, row_17]) => row_12 === loading_line && row_17 === error_line),
                "a frame showed the loading line and the error line");
      assert.ok(await all_blank_on(page, blue));

      // Under the grid: the reason beside Start again, and the start page.
      const restart = page.locator("#restart");
      assert.match(await restart.innerText(), /^KAV: No such file or directory\s+Start again\s+Start page$/);
      const grid = await page.locator("#screen").boundingBox();
      const line = await restart.boundingBox();
      assert.ok(line.y >= grid.y + grid.height, "the line is under the grid");
      assert.equal(await page.getByRole("link", { name: "Start page" }).getAttribute("href"), "index.html");
      assert.ok(page.messages.includes("KAV: No such file or directory"));
      assert.deepEqual(page.errors, []);
    } finally {
      await close();
    }
  });

  test("MAIN MENU with kav.html: loading line until the look-up is answered, then the menu page with the chapter's argument list", async () => {
    const { page, slow, close } = await contents_behind_slow_look_up("preposition");
    try {
      await page.keyboard.press("i");
      await assert_loading_while_looking_up(page, slow);
      await page.waitForURL(`${slow.url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
      assert.equal(await page.title(), "Main Menu");
      assert.deepEqual(page.dialogs, [], "no question before the hand-off");
    } finally {
      await close();
    }
  });

  test("leaving a running chapter asks first; after EXIT it does not, and the end offers the main menu", async () => {
    const { page, close } = await contents_behind_slow_look_up("interjection");
    try {
      await page.keyboard.press("a");
      await wait_for_text(page, "Part E  -  Interjection");
      const asked = new Promise((done) => page.once("dialog", (dialog) => done(dialog.type())));
      await page.close({ runBeforeUnload: true });
      assert.equal(await asked, "beforeunload");
      await page.waitForFunction(() => true);   // the dismissed question leaves the page open
      assert.equal(page.isClosed(), false);

      await page.keyboard.press("i");
      await wait_for_text(page, "Type the letter of your choice.", 22);
      await page.keyboard.press("i");
      assert.equal(await wait_for_end(page), 0);
      const menu = page.getByRole("link", { name: "Main Menu" });
      assert.equal(await menu.getAttribute("href"), "./kav.html");
      assert.ok(await page.getByRole("link", { name: "Start again" }).isVisible());
      assert.equal(await page.locator("#restart .reason").innerText(), "");

      const closed = new Promise((done) => page.once("close", done));
      await page.close({ runBeforeUnload: true });
      await closed;
      assert.deepEqual(page.dialogs, ["beforeunload"], "no second question");
    } finally {
      await close();
    }
  });

  test("MAIN MENU when the server answers the look-up with an error: the error line says so in plain words", async () => {
    const { server, url } = await serve_slowly(site, "/kav.html", 0, 500);
    // The worker would answer the look-up from its cache.
    const page = await open_page(browser, `${url}interjection.html`, { serviceWorkers: "block" });
    try {
      await wait_for_text(page, "Type the letter of your choice.", 22);
      await page.keyboard.press("h");
      assert.equal(await wait_for_end(page), 0);
      assert.equal(await page.locator("#restart .reason").innerText(),
                   "KAV: the main menu page could not be reached");
      assert.ok(page.messages.includes("KAV: the main menu page could not be reached"));
    } finally {
      await page.context().close();
      server.close();
    }
  });
});
