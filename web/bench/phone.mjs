// Benchmark (not a test): each program page's first visit on a mid-range
// phone over a slow network: Chromium's Pixel 7 profile with the CPU 4x
// slower, and the Fast 3G profile (562.5 ms latency, 180,000 bytes/s down)
// applied by the server itself, so that it also holds back what a service
// worker fetches (the browser's own throttling does not). A cold cache each
// run. Prints the median time from navigation to the first full title
// screen, for a host that compresses (gzip, as README's hosting section
// sets up) and one that does not, and where the time went: when each file's
// answer began and ended, and when the WebAssembly was compiled and started.
//   TUTORIAL_SITE=build/web-pages/site node bench/phone.mjs [RUNS [PAGE]]
import { device, launch_browser, site } from "../tests/harness.mjs";
import { start_server } from "../serve.mjs";
import { first_full_screen, median, program_pages, watch_first_screen } from "./first_screen.mjs";

const runs = Number(process.argv[2] ?? 5);
const pages = process.argv[3] ? [process.argv[3]] : program_pages(site);
const fast_3g = { latency: 562.5, bytes_per_second: 180000 };
const cpu_slowdown = 4;

const pixel_7 = device("Pixel 7");

// An init script: when each WebAssembly compile and instantiation ended.
const watch_webassembly = () => {
  window.webassembly_times = {};
  for (const name of ["compileStreaming", "compile", "instantiateStreaming", "instantiate"]) {
    const original = WebAssembly[name];
    if (!original) continue;
    WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((result) => {
        window.webassembly_times[name] ??= performance.now();
        return result;
      });
    };
  }
};

// One cold visit: the first full screen and the page's own timings (ms from
// navigation).
async function visit(browser, address) {
  const context = await browser.newContext(pixel_7);
  await context.addInitScript(watch_first_screen);
  await context.addInitScript(watch_webassembly);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu_slowdown });
  const first = await first_full_screen(page, address);
  const timings = await page.evaluate((first) => {
    const files = {};
    const [navigation] = performance.getEntriesByType("navigation");
    files.page = [navigation.responseStart, navigation.responseEnd];
    for (const entry of performance.getEntriesByType("resource"))
      if (entry.startTime < first)
        files[new URL(entry.name).pathname.split("/").pop()] = [entry.requestStart || entry.startTime, entry.responseStart, entry.responseEnd];
    return { files, webassembly: window.webassembly_times };
  }, first);
  await context.close();
  return { first, ...timings };
}

const browser = await launch_browser();
try {
  for (const gzip of [true, false]) {
    const { server, url } = await start_server(site, 0, { ...fast_3g, gzip });
    try {
      for (const page_name of pages) {
        const visits = [];
        for (let run = 0; run < runs; ++run) visits.push(await visit(browser, `${url}${page_name}`));
        const firsts = visits.map((v) => v.first);
        console.log(`${page_name} (${gzip ? "gzip" : "uncompressed"}): first full title ${median(firsts).toFixed(0)} ms ` +
                    `(min ${Math.min(...firsts).toFixed(0)}, max ${Math.max(...firsts).toFixed(0)}; median of ${runs})`);
        // Where the time went, medians over the runs.
        const at = (pick) => median(visits.map(pick).filter((t) => t !== undefined)).toFixed(0);
        for (const file of Object.keys(visits[0].files)) {
          const times = visits[0].files[file].map((_, i) => at((v) => v.files[file]?.[i]));
          console.log(`  ${file.padEnd(20)} ${times.length === 3 ? `asked ${times[0]}, ` : ""}answer ${times.at(-2)} to ${times.at(-1)} ms`);
        }
        for (const step of Object.keys(visits[0].webassembly))
          console.log(`  ${`WebAssembly.${step}`.padEnd(36)} done ${at((v) => v.webassembly[step])} ms`);
      }
    } finally {
      server.close();
    }
  }
} finally {
  await browser.close();
}
