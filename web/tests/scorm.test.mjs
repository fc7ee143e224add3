// The SCORM 1.2 package in a stand-in LMS (scorm-again's run-time): the
// manifest and the zip, one LMS session across a walk through both
// chapters, what the LMS keeps of it, a second launch with that record, and
// LMSs that are missing or broken, which change nothing in the tutorial.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { launch_browser, shows_text } from "./harness.mjs";
import {
  package_path, result_21, serve_lms, typed_15, typed_21, zip_names,
} from "./scorm_harness.mjs";

const contents_prompt = "Type the letter of your choice.";

let browser;
let lms;

before(async () => {
  browser = await launch_browser();
  lms = await serve_lms();
});

after(async () => {
  await browser?.close();
  lms?.stop();
});

// The stand-in LMS with `options` (see lms/lms.js) launching the chapter's
// SCO; the page and the launch page's and the tutorial's frames.
async function launch(options = {}, sco = "scorm-interjection.html", context = null) {
  context ??= await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.errors = [];
  page.requests = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.on("request", (request) => page.requests.push(request.url()));
  await page.goto(lms.lms);
  await page.evaluate((options) => window.start_lms(options), { ...options, sco: `../course/${sco}` });
  const launcher = await (await page.waitForSelector("iframe")).contentFrame();
  await launcher.waitForFunction(() => document.body?.dataset.lms !== undefined);
  const tutorial = await (await launcher.waitForSelector("#tutorial")).contentFrame();
  return { page, launcher, tutorial };
}

async function wait_for(frame, text, row = 0) {
  await frame.waitForFunction(shows_text, [text, row], { timeout: 20000 });
}

async function type_answers(page, answers) {
  for (const answer of answers) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
}

// EXIT, by its letter on the Table of Contents shown.
async function leave({ page, tutorial }, letter) {
  await page.keyboard.press(letter);
  await tutorial.waitForFunction(() => document.body.dataset.ended === "0");
}

// The walk: Exercise 21 with 8 of 10 right, MAIN MENU, the preposition
// chapter, its Exercise 15 all right, EXIT; or, `short`, Exercise 21 and EXIT.
async function walk(launched, { short = false } = {}) {
  const { page, tutorial } = launched;
  await wait_for(tutorial, contents_prompt, 22);
  await page.keyboard.press("b");
  await wait_for(tutorial, "Exercise 21.");
  await page.keyboard.press("n");
  await wait_for(tutorial, "My, it is a warm day!");
  await type_answers(page, typed_21);
  await wait_for(tutorial, "You got 8 correct");
  await page.keyboard.press("z");
  await wait_for(tutorial, "Type N for NEXT page;  I for INDEX.", 24);
  await page.keyboard.press("i");
  await wait_for(tutorial, contents_prompt, 22);
  if (short) return leave(launched, "i");
  await page.keyboard.press("h");
  await tutorial.waitForURL(/kav\.html/);
  await wait_for(tutorial, contents_prompt, 22);
  await page.keyboard.press("c");
  await tutorial.waitForURL(/preposition\.html/);
  await wait_for(tutorial, contents_prompt, 22);
  await page.keyboard.press("d");
  await wait_for(tutorial, "Exercise 15.");
  await page.keyboard.press("n");
  await wait_for(tutorial, "Jump carefully over the fence.");
  await type_answers(page, typed_15);
  await wait_for(tutorial, "You got all 10 correct.");
  await page.keyboard.press("z");
  await wait_for(tutorial, "Type N for NEXT page;", 24);
  await page.keyboard.press("i");
  await wait_for(tutorial, contents_prompt, 22);
  await leave(launched, "j");
}

const lms_calls = (page) => page.evaluate(() => window.lms_calls);
const lms_data = (page) => page.evaluate(() => window.lms_data());
const count = (calls, name) => calls.filter(([called]) => called === name).length;

// What the launch page wrote into cmi.suspend_data, per exercise:
// [attempts, items, best, last].
function kept(suspend_data) {
  const [tag, ...entries] = suspend_data.split(";");
  assert.equal(tag, "T1");
  return Object.fromEntries(entries.map((entry) => {
    const [id, fields] = entry.split(":");
    return [id, fields.split(".").slice(0, 4).map(Number)];
  }));
}

describe("SCORM package", { concurrency: true }, () => {
  test("the zip holds imsmanifest.xml at its root, naming every other file once and each SCO's launch page", async () => {
    const zip = package_path();
    const names = zip_names(zip);
    assert.equal(names[0], "imsmanifest.xml");
    assert.equal(new Set(names).size, names.length);
    const { page } = await launch({ api: "none" });
    const manifest = await page.evaluate(async () => {
      const text = await (await fetch("../course/imsmanifest.xml")).text();
      const xml = new DOMParser().parseFromString(text, "application/xml");
      if (xml.getElementsByTagName("parsererror").length > 0) return { error: text };
      const cp = "http://www.imsproject.org/xsd/imscp_rootv1p1p2";
      const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
      const all = (name) => [...xml.getElementsByTagNameNS(cp, name)];
      return {
        schema: all("schema")[0]?.textContent, version: all("schemaversion")[0]?.textContent,
        organizations: all("organization").length,
        files: all("file").map((file) => file.getAttribute("href")),
        items: all("item").map((item) => item.getAttribute("identifierref")),
        scos: all("resource").filter((r) => r.getAttributeNS(adlcp, "scormtype") === "sco")
          .map((r) => [r.getAttribute("identifier"), r.getAttribute("href"),
                       [...r.getElementsByTagNameNS(cp, "file")].map((file) => file.getAttribute("href"))]),
      };
    });
    assert.equal(manifest.error, undefined);
    assert.equal(manifest.schema, "ADL SCORM");
    assert.equal(manifest.version, "1.2");
    assert.equal(manifest.organizations, 1);
    assert.deepEqual([...manifest.files].sort(), names.slice(1).sort());
    assert.deepEqual(manifest.scos, [["sco_preposition", "scorm-preposition.html", ["scorm-preposition.html"]],
                                     ["sco_interjection", "scorm-interjection.html", ["scorm-interjection.html"]]]);
    assert.deepEqual(manifest.items, ["sco_preposition", "sco_interjection"]);
    for (const [, href] of manifest.scos) assert.ok(names.includes(href), href);
    await page.context().close();
  });

  test("one session across both chapters: status, score, interactions, commits, then a second launch with its record", async () => {
    const first = await launch();
    await walk(first);
    await first.launcher.waitForFunction(() => document.body.dataset.lms === "finished");
    const calls = await lms_calls(first.page);
    assert.equal(count(calls, "LMSInitialize"), 1);
    assert.equal(count(calls, "LMSCommit"), 2, "a commit after each result");
    assert.equal(count(calls, "LMSFinish"), 1);
    assert.deepEqual(await first.page.evaluate(() => window.lms_refused), [], "every value taken as it was sent");
    assert.equal(calls.at(-1)[0], "LMSFinish", "nothing after the session's end");

    const { cmi } = await lms_data(first.page);
    assert.equal(cmi.core.lesson_status, "incomplete", "the chapter's other exercises are still to do");
    assert.deepEqual([cmi.core.score.raw, cmi.core.score.min, cmi.core.score.max], ["80", "0", "100"]);
    assert.equal(cmi.core.exit, "suspend");
    const session_time = calls.find(([name, element]) => name === "LMSSetValue" && element === "cmi.core.session_time");
    assert.match(session_time[2], /^\d{4}:\d{2}:\d{2}\.\d{2}$/);
    assert.notEqual(cmi.core.session_time, "00:00:00", "the run-time took it");
    const interactions = Object.values(cmi.interactions).filter((i) => i && typeof i === "object" && "id" in i);
    const expected = [
      ...typed_21.map((typed, i) => [`interjection.ex21.${i + 1}`, typed, i < 8 ? "correct" : "wrong"]),
      ...typed_15.map((typed, i) => [`preposition.ex15.${i + 1}`, typed, "correct"]),
    ];
    assert.deepEqual(interactions.map((i) => [i.id, i.student_response, i.result]), expected);
    for (const i of interactions) {
      assert.equal(i.type, "fill-in");
      assert.match(i.time, /^\d{2}:\d{2}:\d{2}$/);
    }
    assert.deepEqual(kept(cmi.suspend_data), { ex15: [1, 10, 10, 10], ex21: [1, 10, 8, 8] });
    assert.deepEqual(first.page.errors, []);
    assert.deepEqual(first.page.requests.filter((address) => !address.startsWith(lms.url)), [],
                     "nothing asked of anyone but the LMS's own server");
    await first.page.context().close();

    // Another computer: the LMS hands back what it kept; the score is there
    // at once, and the next result adds to that record.
    const second = await launch({ data: { suspend_data: cmi.suspend_data, core: { lesson_status: "incomplete" } } });
    const restored = (await lms_data(second.page)).cmi;
    assert.equal(restored.core.score.raw, "80");
    assert.equal(restored.core.lesson_status, "incomplete");
    await wait_for(second.tutorial, contents_prompt, 22);
    const perfect = { ...result_21(), right: 10, missed: 0 };
    await second.tutorial.evaluate((result) => window.parent.tutorialLms.result(result), perfect);
    const again = (await lms_data(second.page)).cmi;
    assert.deepEqual(kept(again.suspend_data), { ex15: [1, 10, 10, 10], ex21: [2, 10, 10, 10] });
    assert.equal(again.core.score.raw, "100");
    await second.page.context().close();
  });

  test("a chapter's scored exercises all done: completed, and so it stays; every exercise done twice fits in the record", async () => {
    const { page, launcher } = await launch({}, "scorm-preposition.html");
    // Results straight from the page: every exercise of both chapters
    // twice, the second time worse, each answer as long as an answer can be
    // and with a line break in it.
    const statuses = await launcher.evaluate(() => {
      const statuses = [];
      const long = "in\nthe " + "\u00e9".repeat(300);
      for (const round of [0, 1]) {
        for (const { chapter, id, title, scored } of TUTORIAL_EXERCISES) {
          const items = 15;
          const right = scored ? items - round : null;
          const answers = Array.from({ length: items }, (_, i) => ({
            item: i + 1, expected: scored ? "by the sea" : "", typed: long, right: scored && i < right,
          }));
          window.tutorialLms.result({ chapter, id, title, scored, items, right,
                                      missed: scored ? items - right : null, answers });
          statuses.push([id, window.parent.API.cmi.core.lesson_status]);
        }
      }
      return statuses;
    });
    const status_after = (id, round) => statuses.filter(([done]) => done === id)[round][1];
    assert.equal(status_after("extra17", 0), "incomplete", "Extra Exercise 18 is still to do");
    assert.equal(status_after("extra18", 0), "completed");
    assert.equal(status_after("ex14", 1), "completed", "a worse score leaves it completed");
    const { cmi } = await lms_data(page);
    assert.ok(cmi.suspend_data.length <= 4096, `${cmi.suspend_data.length} characters`);
    const record = kept(cmi.suspend_data);
    assert.equal(Object.keys(record).length, 14);
    assert.deepEqual(record.ex15, [2, 15, 15, 14]);
    assert.deepEqual(record.ex14, [2, 15, NaN, NaN]);
    assert.equal(cmi.core.score.raw, "100");
    const interactions = Object.values(cmi.interactions).filter((i) => i && typeof i === "object" && "id" in i);
    assert.equal(interactions.length, 2 * 14 * 15);
    for (const i of interactions) {
      assert.ok(i.student_response.length <= 255 && !/[\n\r]/.test(i.student_response), i.student_response);
      assert.match(i.student_response, /^in the \u00e9+$/);
    }
    const fill_in = interactions.find((i) => i.id === "preposition.ex14.1");
    assert.equal(fill_in.result, "neutral", "a fill-in answer is neither right nor wrong");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  // LMSs that are missing or broken: the walk goes as anywhere else, and
  // the launch page gives up on the session without a word (at once where
  // LMSInitialize fails, so a short walk shows it; call by call otherwise).
  for (const [api, state] of [["none", "none"], ["throws", "refused"], ["refuses", "refused"], ["errors", "finished"]]) {
    test(`an LMS whose API ${api === "none" ? "is missing" : api}: the walk completes`, async () => {
      const launched = await launch({ api });
      await walk(launched, { short: api !== "errors" });
      assert.equal(await launched.launcher.evaluate(() => document.body.dataset.lms), state);
      assert.deepEqual(launched.page.errors, []);
      await launched.page.context().close();
    });
  }

  test("a record from the LMS that is garbage is replaced, one of another version kept as it is", async () => {
    for (const [suspend_data, after] of [
      ["%%%{not a record}", "T1;ex21:"],
      ["T1;ex21:0.10.9.8.zz;ex99:1.10.1.1.zz;ex15:1.10.11.3.zz", "T1;ex21:1.10.8.8."],
      ["T9;ex21:3.10.9.8.x", "T9;ex21:3.10.9.8.x"],
    ]) {
      const { page, launcher } = await launch({ data: { suspend_data } });
      await launcher.evaluate((result) => window.tutorialLms.result(result), result_21());
      const { cmi } = await lms_data(page);
      assert.ok(cmi.suspend_data.startsWith(after), `${suspend_data}: ${cmi.suspend_data}`);
      assert.equal(cmi.core.score.raw, "80", suspend_data);
      await page.context().close();
    }
  });

  test("a launch page opened in a window of its own finds the LMS through its opener", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(lms.lms);
    const [course] = await Promise.all([
      context.waitForEvent("page"),
      page.evaluate(() => window.start_lms({ sco: "../course/scorm-interjection.html", popup: true })),
    ]);
    await course.waitForFunction(() => document.body?.dataset.lms === "session");
    await course.evaluate((result) => window.tutorialLms.result(result), result_21());
    const calls = await lms_calls(page);
    assert.equal(count(calls, "LMSInitialize"), 1);
    assert.equal(count(calls, "LMSCommit"), 1);
    await course.close();
    await page.waitForFunction(() => window.lms_calls.some(([name]) => name === "LMSFinish"));
    await context.close();
  });

  test("what the LMS kept reaches the page's own record as the attempts missing there", async () => {
    // The page's record on this device holds one attempt at Exercise 21; the
    // LMS kept three (best 9, last 7), one of Exercise 15, and claims far too
    // many of Exercise 22 (a fill-in).
    const context = await browser.newContext();
    await context.addInitScript(() => {
      if (!location.pathname.endsWith("/interjection.html")) return;
      const key = "grammar-tutorial-results" + location.pathname.replace(/[^/]*$/, "");
      if (localStorage.getItem(key) !== null) return;
      const here = { chapter: "interjection", id: "ex21", items: 10, right: 5, missed: 5,
                     when: "2026-12-01T10:00:00.000Z" };
      localStorage.setItem(key, JSON.stringify({ version: 1, name: "", attempts: [here] }));
    });
    const when = Date.parse("2026-12-02T09:30:00.000Z").toString(36);
    const suspend_data = `T1;ex21:3.10.9.7.${when};ex15:1.10.6.6.${when};ex22:999999.10.-.-.${when}`;
    const { tutorial } = await launch({ data: { suspend_data } }, "scorm-interjection.html", context);
    await wait_for(tutorial, contents_prompt, 22);
    const kept = await tutorial.evaluate(() => TutorialResults.read().record.attempts.map(
      ({ id, right, missed, when, restored }) => [id, right, missed, when, restored ?? false]));
    const fill_in = kept.filter(([id]) => id === "ex22");
    assert.equal(fill_in.length, 100, "no more than a hundred attempts restored");
    assert.ok(fill_in.every(([, right, missed, , restored]) => right === null && missed === null && restored));
    const by_id_and_time = (a, b) => (a[0] + a[3] < b[0] + b[3] ? -1 : 1);
    assert.deepEqual(kept.filter(([id]) => id !== "ex22").sort(by_id_and_time), [
      ["ex15", 6, 4, "2026-12-02T09:30:00.000Z", true],
      ["ex21", 5, 5, "2026-12-01T10:00:00.000Z", false],
      ["ex21", 9, 1, "2026-12-02T09:29:59.999Z", true],
      ["ex21", 7, 3, "2026-12-02T09:30:00.000Z", true],
    ]);
    await context.close();
  });

  test("with the page's own record: the program's results reach the LMS, and on another computer the record is back", async () => {
    const first = await launch();
    await wait_for(first.tutorial, contents_prompt, 22);
    await walk(first);
    await first.launcher.waitForFunction(() => document.body.dataset.lms === "finished");
    assert.equal(count(await lms_calls(first.page), "LMSCommit"), 2);
    const { suspend_data } = (await lms_data(first.page)).cmi;
    await first.page.context().close();

    // A fresh browser: the record comes back from the LMS, once however
    // often the chapter is launched there.
    const context = await browser.newContext();
    for (const launch_number of [1, 2]) {
      const again = await launch({ data: { suspend_data } }, "scorm-interjection.html", context);
      await wait_for(again.tutorial, contents_prompt, 22);
      const attempts = await again.tutorial.evaluate(() => window.TutorialResults.read().record.attempts
        .map(({ chapter, id, items, right }) => [chapter, id, items, right]));
      assert.deepEqual(attempts.sort(), [["interjection", "ex21", 10, 8], ["preposition", "ex15", 10, 10]],
                       `launch ${launch_number}`);
      await again.page.close();
    }
    await context.close();
  });
});
