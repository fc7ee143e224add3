// The SCORM package in Firefox ESR: the stand-in LMS launches the
// interjection chapter; Exercise 21 with 8 of 10 right, then EXIT, reach
// the LMS as one session (see ../scorm.test.mjs for the whole walk).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { shows_text } from "../harness.mjs";
import { serve_lms, typed_21 } from "../scorm_harness.mjs";
import { launch_firefox } from "./firefox.mjs";

let browser;
let lms;

before(async () => {
  browser = await launch_firefox();
  lms = await serve_lms();
});

after(async () => {
  await browser?.close();
  lms?.stop();
});

async function frame_at(page, pattern) {
  const end = Date.now() + 15000;
  for (;;) {
    const frame = page.frames().find((f) => pattern.test(f.url()));
    if (frame) return frame;
    if (Date.now() > end) throw new Error(`no frame at ${pattern}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

const wait_for = (frame, text, row = 0) => frame.waitForFunction(shows_text, { timeout: 20000 }, [text, row]);

test("Firefox: Exercise 21 and EXIT in the stand-in LMS make one session with the result in it", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(lms.lms);
  await page.evaluate(() => window.start_lms({ sco: "../course/scorm-interjection.html" }));
  const tutorial = await frame_at(page, /\/course\/interjection\.html/);
  await wait_for(tutorial, "Type the letter of your choice.", 22);
  await page.keyboard.press("b");
  await wait_for(tutorial, "Exercise 21.");
  await page.keyboard.press("n");
  await wait_for(tutorial, "My, it is a warm day!");
  for (const answer of typed_21) {
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
  }
  await wait_for(tutorial, "You got 8 correct");
  await page.keyboard.press("z");
  await wait_for(tutorial, "Type N for NEXT page;  I for INDEX.", 24);
  await page.keyboard.press("i");
  await wait_for(tutorial, "Type the letter of your choice.", 22);
  await page.keyboard.press("i");
  await tutorial.waitForFunction(() => document.body.dataset.ended === "0", { timeout: 15000 });

  const launcher = await frame_at(page, /scorm-interjection\.html/);
  await launcher.waitForFunction(() => document.body.dataset.lms === "finished", { timeout: 15000 });
  const { calls, cmi } = await page.evaluate(() => ({ calls: window.lms_calls, cmi: window.lms_data().cmi }));
  const count = (name) => calls.filter(([called]) => called === name).length;
  assert.deepEqual([count("LMSInitialize"), count("LMSCommit"), count("LMSFinish")], [1, 1, 1]);
  assert.deepEqual([cmi.core.lesson_status, cmi.core.score.raw, cmi.core.exit], ["incomplete", "80", "suspend"]);
  const results = Object.values(cmi.interactions).filter((i) => i && typeof i === "object" && "id" in i)
    .map((i) => i.result);
  assert.deepEqual(results, [...Array(8).fill("correct"), "wrong", "wrong"]);
  assert.match(cmi.suspend_data, /^T1;ex21:1\.10\.8\.8\./);
  assert.deepEqual(errors, []);
  await context.close();
});
