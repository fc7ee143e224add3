// Benchmark (not a test): for each program page, the time from navigation to
// the first full screen (the title with its last line drawn) on a first,
// uncached visit and on a second visit in the same browser profile once its
// service worker is active, the bytes the first visit transferred until
// then, and the gzip size of every file of the site (all a visitor could
// ever fetch, service worker and manifest included).
//   TUTORIAL_SITE=build/web-pages/site node bench/load.mjs [RUNS]
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { launch_browser, serve, site } from "../tests/harness.mjs";
import { first_full_screen, median, program_pages, watch_first_screen } from "./first_screen.mjs";

const runs = Number(process.argv[2] ?? 5);

const summary = (values) => `${median(values).toFixed(0)} ms (min ${Math.min(...values).toFixed(0)}, ` +
                            `max ${Math.max(...values).toFixed(0)})`;

const browser = await launch_browser();
const { server, url } = await serve();
try {
  for (const page_name of program_pages(site)) {
    const first = [];
    const second = [];
    let bytes = 0;
    let requests = 0;
    let served_by_worker = false;
    for (let run = 0; run < runs; ++run) {
      const context = await browser.newContext();
      await context.addInitScript(watch_first_screen);
      const page = await context.newPage();
      const sizes = [];
      const count = (request) => sizes.push(request.sizes());
      page.on("requestfinished", count);
      first.push(await first_full_screen(page, `${url}${page_name}`));
      const all = await Promise.all(sizes);
      bytes = all.reduce((sum, s) => sum + s.responseBodySize + s.responseHeadersSize, 0);
      requests = all.length;
      page.off("requestfinished", count);
      // A visitor who comes back finds the service worker active, its files
      // kept (fetches wait while it is still activating).
      await page.evaluate(() => Promise.race([
        (async () => {
          const worker = (await navigator.serviceWorker?.ready)?.active;
          while (worker && worker.state !== "activated")
            await new Promise((done) => worker.addEventListener("statechange", done, { once: true }));
        })(),
        new Promise((done) => setTimeout(done, 10000)),
      ]));
      second.push(await first_full_screen(page, `${url}${page_name}`));
      served_by_worker = await page.evaluate(() => Boolean(navigator.serviceWorker?.controller));
      await context.close();
    }
    console.log(`${page_name}: first full screen ${summary(first)}, second visit ${summary(second)}` +
                `${served_by_worker ? " (from the service worker)" : ""}; ` +
                `first visit ${requests} requests, ${bytes} bytes (medians of ${runs})`);
  }
} finally {
  await browser.close();
  server.close();
}

let raw = 0;
let gzipped = 0;
for (const name of readdirSync(site, { recursive: true }).sort()) {
  const path = join(site, name);
  if (!statSync(path).isFile()) continue;
  const data = readFileSync(path);
  const size = gzipSync(data).length;
  raw += data.length;
  gzipped += size;
  console.log(`  ${name.padEnd(24)} ${String(data.length).padStart(8)} ${String(size).padStart(8)} gzip`);
}
console.log(`site: ${raw} bytes, ${gzipped} gzip`);
