// Benchmark (not a test): a megabyte of text inserted into the typing field
// at an answer prompt at once, as an on-screen keyboard's clipboard chip or
// dictation does (CDP's Input.insertText), then Enter: the time from the
// insertion to the screen the Enter brings (the answer graded).
//   TUTORIAL_SITE=build/web-pages/site node bench/paste.mjs [BYTES] [RUNS]
import { launch_browser, open_page, serve, wait_for_text } from "../tests/harness.mjs";

const bytes = Number(process.argv[2] ?? 1 << 20);
const runs = Number(process.argv[3] ?? 3);
const text = "Wow".padEnd(bytes, " oh");

const browser = await launch_browser();
const { server, url } = await serve();
try {
  const times = [];
  for (let run = 0; run < runs; ++run) {
    const page = await open_page(browser, `${url}interjection.html`);
    await wait_for_text(page, "Type the letter of your choice.", 22);
    await page.keyboard.press("b");
    await wait_for_text(page, "Exercise 21.");
    await page.keyboard.press("n");
    await wait_for_text(page, "My, it is a warm day!");
    await page.evaluate(() => document.querySelector("#screen .keys").focus());
    const start = Date.now();
    await page.keyboard.insertText(text);
    await page.keyboard.press("Enter");
    await wait_for_text(page, "2.", 0, 120000);
    times.push(Date.now() - start);
    await page.context().close();
  }
  times.sort((a, b) => a - b);
  console.log(`${bytes} bytes inserted, then Enter: median ${times[Math.floor(runs / 2)]} ms ` +
              `(${times.join(", ")} ms over ${runs} runs)`);
} finally {
  await browser.close();
  server.close();
}
