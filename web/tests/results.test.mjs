// The student's record on the device: a result kept before its score screen
// shows, through a reload and a hand-off to the main menu; the start page's
// table, its CSV download and its printed report against the scores the
// screens showed; clearing after asking; storage turned off or full; a
// record that cannot be read left as it is; and a launch page's LMS bridge
// given each result and the program's end.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";

import {
  answer, browser, open_page, serve, share_browser_and_pages, site_copy, url, wait_for_end, wait_for_text,
} from "./harness.mjs";

share_browser_and_pages();

const key = "grammar-tutorial-results/";
const contents_prompt = "Type the letter of your choice.";

// Notes the grid's rows at every write of the record, to show what the
// screen had shown when the result was kept.
const watch_record_writes = () => {
  window.rows_at_write = [];
  const set = Storage.prototype.setItem;
  Storage.prototype.setItem = function (name, value) {
    if (name === "grammar-tutorial-results/")
      window.rows_at_write.push([...document.querySelectorAll("#screen .row")].map((r) => r.textContent));
    return set.call(this, name, value);
  };
};

// Exercise 21 from the chapter's Table of Contents to its score screen,
// typing `typed` (ten answers); the chapter in `frame` where it is one.
async function exercise_21(page, typed, frame = page) {
  await page.keyboard.press("b");
  await wait_for_text(frame, "Exercise 21.");
  await page.keyboard.press("n");
  await wait_for_text(frame, "My, it is a warm day!");
  for (const word of typed) await answer(page, word);
  await wait_for_text(frame, "You got 8 correct");
}

// Right but items 1 and 2; a quote and comma, and a formula, among the typed.
const typed_8_of_10 = ['x,"y', "=1+1", "wow", "so", "alas", "ouch", "oh", "oops", "wonderful", "fiddle"];

const read_record = (page) => page.evaluate(() => TutorialResults.read());

// An RFC 4180 reader: quoted fields with doubled quotes, CRLF row ends.
function parse_csv(text) {
  const rows = [];
  let row = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') field += text[++i];
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") {
      row.push(field);
      field = "";
    } else if (c === "\r" && text[i + 1] === "\n") {
      row.push(field);
      rows.push(row);
      row = [];
      field = "";
      ++i;
    } else {
      assert.notEqual(c, "\n", "a bare line feed");
      field += c;
    }
  }
  assert.equal(field + row.join(""), "", "the text ends with CRLF");
  return rows;
}

// The start page's table: one array of cell texts for each row.
const table_rows = (page) => page.$$eval("#results-table tbody tr",
  (rows) => rows.map((row) => [...row.cells].map((c) => c.textContent)));

describe("results on the device", { concurrency: true }, () => {
  test("kept before the score screen, through a reload and a hand-off; table, CSV and print agree", async () => {
    const page = await open_page(browser, `${url}interjection.html`, { init_scripts: [watch_record_writes] });
    await wait_for_text(page, contents_prompt, 22);
    await exercise_21(page, typed_8_of_10);

    const { state, record } = await read_record(page);
    assert.equal(state, "ok");
    assert.equal(record.attempts.length, 1);
    const { when, answers, ...fields } = record.attempts[0];
    assert.deepEqual(fields, { chapter: "interjection", id: "ex21", title: "Exercise #21", scored: true,
                               items: 10, right: 8, missed: 2 });
    assert.ok(Math.abs(Date.parse(when) - Date.now()) < 60000);
    assert.deepEqual(answers.map((a) => a.item), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    assert.deepEqual(answers.map((a) => a.typed), typed_8_of_10);
    assert.deepEqual(answers.map((a) => a.right), [false, false, true, true, true, true, true, true, true, true]);
    assert.deepEqual([answers[0].expected, answers[6].expected], ["My", "Oh"]);
    const [rows_then] = await page.evaluate(() => window.rows_at_write);
    assert.ok(rows_then.some((r) => r.includes("Fiddle!")) && !rows_then.some((r) => r.includes("You got")),
              "kept while the answers were on screen, before the score");

    await page.reload();
    await wait_for_text(page, contents_prompt, 22);
    assert.equal((await read_record(page)).record.attempts.length, 1, "after a reload");
    await page.keyboard.press("h");
    await page.waitForURL(`${url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
    await wait_for_text(page, contents_prompt, 22);
    assert.deepEqual((await read_record(page)).record.attempts[0].when, when, "after the hand-off");

    // An earlier, better attempt and a fill-in, as kept elsewhere.
    await page.goto(`${url}index.html`);
    const older = new Date(Date.parse(when) - 86400000 * 3).toISOString();
    const added = await page.evaluate(([when, older]) => TutorialResults.merge([
      { chapter: "interjection", id: "ex21", title: "Exercise #21", scored: true, items: 10, right: 10, missed: 0,
        answers: [], when: older },
      { chapter: "interjection", id: "ex21", when },  // already there
      { chapter: "preposition", id: "ex14", title: "Exercise #14", scored: false, items: 10, right: null,
        missed: null, answers: [{ item: 1, expected: "", typed: "+in", right: false }], when: older },
    ]), [when, older]);
    assert.equal(added, 2);
    await page.evaluate(() => YourResults.render());
    await page.fill("#results-name", "Ana Lee");

    const today = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    });
    const last_day = await page.evaluate((w) => {
      const d = new Date(w);
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
    }, when);
    const rows = await table_rows(page);
    const ids = await page.$$eval("#results-table tbody tr", (trs) => trs.map((tr) => tr.dataset.id));
    assert.deepEqual(ids, await page.evaluate(() => TUTORIAL_EXERCISES.map((e) => e.id)), "Table of Contents order");
    const row_of = (id) => rows[ids.indexOf(id)];
    assert.deepEqual(row_of("ex21"), ["Part E - The interjection", "Exercise #21", "2", "10 of 10", "8 of 10", last_day]);
    assert.deepEqual(row_of("ex14").slice(2, 5), ["1", "completed", "completed"]);
    assert.deepEqual(row_of("reviewD"), ["Part E - The interjection", "Review Exercise D", "0", "", "", "not yet done"]);

    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#results-download")]);
    const bytes = readFileSync(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "UTF-8 with its byte order mark");
    const csv = parse_csv(bytes.toString("utf8").slice(1));
    const [header, ...attempts] = csv;
    assert.deepEqual(header.slice(0, 9), ["Name", "Chapter", "Exercise", "Title", "Time", "Score", "Items", "Right", "Missed"]);
    assert.equal(attempts.length, 3, "one row per attempt");
    const column = (name) => header.indexOf(name);
    const mine = attempts.find((r) => r[column("Time")] === when);
    assert.deepEqual(mine.slice(0, 9), ["Ana Lee", "interjection", "ex21", "Exercise #21", when, "8 of 10", "10", "8", "2"]);
    assert.deepEqual([1, 2, 7].map((i) => [`Item ${i} expected`, `Item ${i} typed`, `Item ${i} right`].map((h) => mine[column(h)])),
                     [["My", 'x,"y', "no"], ["Well", "'=1+1", "no"], ["Oh", "oh", "yes"]]);
    const fill_in = attempts.find((r) => r[column("Exercise")] === "ex14");
    assert.deepEqual(fill_in.slice(5, 9), ["completed", "10", "", ""]);
    assert.equal(fill_in[column("Item 1 typed")], "'+in", "a merged text made inert too");

    await page.click("#results-print");
    assert.equal((await page.evaluate(() => window.printed))?.length, 1, "the print dialog opened");
    await page.emulateMedia({ media: "print" });
    const report = await page.evaluate(() => document.body.innerText);
    assert.match(report, new RegExp(`results of Ana Lee, ${today}`));
    assert.match(report, /Exercise #21\s+2\s+10 of 10\s+8 of 10/);
    assert.match(report, /Exercise #14\s+1\s+completed\s+completed/);
    for (const hidden of ["Download", "Using the chapters", "Main Menu", "Your name"])
      assert.ok(!report.includes(hidden), `${hidden} is not printed`);
    await page.emulateMedia({ media: "screen" });

    // Clearing asks first; "Keep them" keeps them.
    await page.click("#results-clear");
    assert.equal(await page.isVisible("#results-confirm"), true);
    await page.click("#results-clear-no");
    assert.equal((await read_record(page)).record.attempts.length, 3);
    await page.click("#results-clear");
    await page.click("#results-clear-yes");
    assert.deepEqual((await read_record(page)).record, { version: 1, name: "", attempts: [] });
    assert.ok((await table_rows(page)).every((r) => r[2] === "0"));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("a fill-in is kept as completed once its sentences are shown, with the words typed", async () => {
    const page = await open_page(browser, `${url}preposition.html`);
    await wait_for_text(page, contents_prompt, 22);
    await page.keyboard.press("b");
    await wait_for_text(page, "Exercise 14.", 3);
    await page.keyboard.press("n");
    await wait_for_text(page, "The tall man jumped");
    const words = ["over", "under", "in", "", "under", "into", "across", "by", "down", "at"];
    for (const word of words) await answer(page, word);
    await wait_for_text(page, "Type Z to view your sentences.", 24);
    assert.equal((await read_record(page)).record.attempts.length, 0, "not before the sentence view");
    await page.keyboard.press("z");
    await wait_for_text(page, "To return to INDEX, type I.", 23);
    const [{ when, answers, ...fields }] = (await read_record(page)).record.attempts;
    assert.deepEqual(fields, { chapter: "preposition", id: "ex14", title: "Exercise #14", scored: false,
                               items: 10, right: null, missed: null });
    assert.deepEqual(answers, words.map((typed, i) => ({ item: i + 1, expected: "", typed, right: false })));
    await page.context().close();
  });

  // Storage that throws on every use, or takes no write; the chapter still
  // runs its exercise to the summary.
  for (const [what, refuse] of [
    ["turned off", () => {
      Object.defineProperty(window, "localStorage", { get() { throw new DOMException("denied", "SecurityError"); } });
    }],
    ["full", () => {
      Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
    }],
  ]) {
    test(`storage ${what}: one line on the start page, the exercise as ever`, async () => {
      const page = await open_page(browser, `${url}index.html`, { init_scripts: [refuse] });
      assert.equal(await page.textContent("#results-state"),
                   "Results cannot be kept in this browser: its storage is turned off, refused or full.");
      for (const id of ["#results-report", "#results-actions"]) assert.equal(await page.isVisible(id), false);

      await page.goto(`${url}interjection.html`);
      await wait_for_text(page, contents_prompt, 22);
      await exercise_21(page, typed_8_of_10);
      await page.keyboard.press("z");
      await wait_for_text(page, "The correct answers are in white on the left.");
      assert.equal(await page.evaluate(() => TutorialResults.read().state), "unavailable");
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("a record that cannot be read is left as it is, and set aside only on clearing", async () => {
    for (const stored of ["{not json", JSON.stringify({ version: 2, attempts: [] })]) {
      const page = await open_page(browser, "about:blank");
      await page.goto(`${url}index.html`);
      await page.evaluate(([key, stored]) => localStorage.setItem(key, stored), [key, stored]);
      await page.goto(`${url}interjection.html`);
      await wait_for_text(page, contents_prompt, 22);
      await exercise_21(page, typed_8_of_10);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), key), stored, "untouched");

      await page.goto(`${url}index.html`);
      assert.match(await page.textContent("#results-state"), /cannot be read/);
      assert.equal(await page.isVisible("#results-report"), false);
      assert.equal(await page.evaluate(() => TutorialResults.add({ chapter: "x", id: "y" })), false);
      await page.click("#results-clear");
      await page.click("#results-clear-yes");
      const kept = await page.evaluate((key) => Object.keys(localStorage).filter((k) => k.startsWith(`${key}:unreadable:`))
        .map((k) => localStorage.getItem(k)), key);
      assert.deepEqual(kept, [stored], "set aside whole");
      assert.equal((await read_record(page)).state, "ok");
      assert.equal(await page.isVisible("#results-report"), true);
      await page.context().close();
    }
  });

  test("a launch page of the same origin gets each result and the program's end", async () => {
    const copy = site_copy({
      "host.html": '<!doctype html><title>Host</title><script src="host.js"></script>' +
                   '<iframe id="lesson" src="interjection.html" width="1000" height="700"></iframe>',
      "host.js": "window.calls = []; window.tutorialLms = { result: (r) => calls.push(['result', r.id, r.right, typeof r.when])," +
                 " ended: (s) => calls.push(['ended', s]) };",
    });
    const { server, url: host_url } = await serve(copy.folder);
    const page = await open_page(browser, `${host_url}host.html`);
    const lesson = page.frameLocator("#lesson");
    const frame = page.frame({ url: /interjection\.html/ });
    await wait_for_text(frame, contents_prompt, 22);
    await lesson.locator("#screen").click();
    await exercise_21(page, typed_8_of_10, frame);
    await page.waitForFunction(() => window.calls.length > 0, null, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => window.calls), [["result", "ex21", 8, "string"]]);
    assert.equal(await frame.evaluate(() => TutorialResults.lms() === window.parent.tutorialLms), true);
    // The summary, the index, EXIT.
    await page.keyboard.press("z");
    await wait_for_text(frame, "I for INDEX.");
    await page.keyboard.press("i");
    await wait_for_text(frame, contents_prompt, 22);
    await page.keyboard.press("i");
    await frame.waitForFunction(() => document.body.dataset.ended !== undefined, null, { timeout: 15000 });
    assert.deepEqual((await page.evaluate(() => window.calls)).at(-1), ["ended", 0]);
    await page.close();
    server.close();
    copy.remove();
  });
});
