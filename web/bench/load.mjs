// Benchmark (not a test): for each program page, the time from navigation to
// the first full screen (the title with its last line drawn) and the bytes
// transferred until then, over several fresh loads.
//   TUTORIAL_SITE=build/web-pages/site node bench/load.mjs [RUNS]
import { launch_browser, serve } from "../tests/harness.mjs";

const runs = Number(process.argv[2] ?? 5);

// Marks the moment the title's last line appears, from the page's own clock.
const watch_first_screen = () => {
  new MutationObserver((_, observer) => {
    const rows = document.querySelectorAll("#screen .row");
    if (rows.length === 25 && rows[23].textContent.includes("(C) 1988")) {
      window.first_full_screen = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch_browser();
const { server, url } = await serve();
try {
  for (const program of ["interjection", "preposition"]) {
    const times = [];
    let bytes = 0;
    let requests = 0;
    for (let run = 0; run < runs; ++run) {
      const context = await browser.newContext();
      await context.addInitScript(watch_first_screen);
      const page = await context.newPage();
      const sizes = [];
      page.on("requestfinished", (request) => sizes.push(request.sizes()));
      await page.goto(`${url}${program}.html`);
      await page.waitForFunction(() => window.first_full_screen !== undefined, null, { timeout: 20000 });
      times.push(await page.evaluate(() => window.first_full_screen));
      const all = await Promise.all(sizes);
      bytes = all.reduce((sum, s) => sum + s.responseBodySize + s.responseHeadersSize, 0);
      requests = all.length;
      await context.close();
    }
    console.log(`${program}.html: first full screen ${median(times).toFixed(0)} ms (median of ${runs}, ` +
                `min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)}); ` +
                `${requests} requests, ${bytes} bytes`);
  }
} finally {
  await browser.close();
  server.close();
}
