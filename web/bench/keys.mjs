// Benchmark (not a test): the time from a key press reaching the document to
// the screen it brings being in the document, on two kinds of key: a letter
// that draws a whole new screen (page 55 from the Table of Contents and back)
// and a typed character echoed into an answer field.
//   TUTORIAL_SITE=build/web-pages/site node bench/keys.mjs [KEYS]
import { launch_browser, serve, wait_for_text } from "../tests/harness.mjs";

const count = Number(process.argv[2] ?? 40);

// Before the page's own listeners: the key's time stamp, and the moment the
// grid last changed after it (a MutationObserver runs once the page's
// script has finished its changes).
const watch_keys = () => {
  window.key_times = [];
  window.addEventListener("keydown", (event) => {
    window.key_times.push({ key: event.timeStamp, screen: null });
  }, true);
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver(() => {
      const last = window.key_times.at(-1);
      if (last) last.screen = performance.now();
    }).observe(document.getElementById("screen"), { subtree: true, childList: true, characterData: true });
  });
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);

async function latencies(page) {
  const times = await page.evaluate(() => window.key_times.splice(0));
  return times.filter((t) => t.screen !== null).map((t) => t.screen - t.key);
}

const browser = await launch_browser();
const { server, url } = await serve();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(watch_keys);
  const page = await context.newPage();
  await page.goto(`${url}interjection.html`);
  await wait_for_text(page, "Type the letter of your choice.", 22);
  await page.evaluate(() => window.key_times.splice(0));

  // Whole screens: A opens page 55, I brings the Table of Contents back.
  for (let i = 0; i < count / 2; ++i) {
    await page.keyboard.press("a");
    await wait_for_text(page, "I for INDEX", 0);
    await page.keyboard.press("i");
    await wait_for_text(page, "Type the letter of your choice.", 22);
  }
  const screens = await latencies(page);

  // Echoes: the first answer of Exercise 21, typed and rubbed out.
  await page.keyboard.press("b");
  await wait_for_text(page, "Exercise 21.");
  await page.keyboard.press("n");
  await wait_for_text(page, "My, it is a warm day!");
  await page.evaluate(() => window.key_times.splice(0));
  for (let i = 0; i < count / 2; ++i) {
    await page.keyboard.press(i % 2 ? "Backspace" : "w");
    await page.waitForFunction(() => window.key_times.at(-1)?.screen !== null);
  }
  const echoes = await latencies(page);

  for (const [name, values] of [["whole screen", screens], ["echo", echoes]]) {
    console.log(`key to ${name}: median ${median(values).toFixed(2)} ms, worst ${worst(values).toFixed(2)} ms ` +
                `(${values.length} keys)`);
  }
  await context.close();
} finally {
  await browser.close();
  server.close();
}
