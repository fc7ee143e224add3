// Benchmark (not a test) behind the choice of renderer: the page's own DOM
// grid against the xterm.js terminal component, drawing the same 80x25
// screen in the PC palette. Reports the bytes each needs, the time from
// navigation to the first full screen, and the time of one full redraw.
//   TUTORIAL_SITE=build/web-pages/site node bench/renderers.mjs
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { start_server } from "../serve.mjs";
import { launch_browser, site } from "../tests/harness.mjs";

const modules = process.env.TUTORIAL_NODE_MODULES ?? new URL("../node_modules/", import.meta.url).pathname;
const xterm = join(modules, "@xterm/xterm");

// One screen's cells, two bytes each as the program hands them over: runs
// of text in changing colours on every row, `shift` varying the content.
const make_cells = `function make_cells(shift) {
  const cells = new Uint8Array(4000);
  for (let i = 0; i < 2000; ++i) {
    cells[i * 2] = 33 + ((i + shift) % 90);
    cells[i * 2 + 1] = (((i >> 3) + shift) % 16) | ((((i >> 4) + shift) % 8) << 4);
  }
  return cells;
}
const frames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));`;

const own_page = `<!doctype html><link rel="stylesheet" href="tutorial.css"><div id="screen" class="screen"></div>
<script src="tutorial.js"></script><script>${make_cells}
(async () => {
  tutorial.present(make_cells(0), 1, 1);
  await frames();
  window.first = performance.now();
  const start = performance.now();
  for (let n = 1; n <= 100; ++n) {
    tutorial.present(make_cells(n), 1, 1);
    document.body.offsetHeight;   // force the layout each frame needs
  }
  await frames();
  window.redraw = (performance.now() - start) / 100;
})();
</script>`;

const xterm_page = `<!doctype html><link rel="stylesheet" href="xterm.css"><div id="screen"></div>
<script src="xterm.js"></script><script>${make_cells}
// PC colour number to ANSI index, so the theme's ANSI colours can be the PC's.
const ansi = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15];
const pc = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
            "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"];
const names = ["black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"];
const theme = {};
for (let i = 0; i < 16; ++i) {
  const name = (i >= 8 ? "bright" + names[i - 8][0].toUpperCase() + names[i - 8].slice(1) : names[i]);
  theme[name] = pc[ansi.indexOf(i)];
}
// Each row placed by an absolute cursor move, so the last row never scrolls.
function ansi_text(cells) {
  let out = "";
  for (let row = 0; row < 25; ++row) {
    out += "\\x1b[" + (row + 1) + ";1H";
    let last = -1;
    for (let column = 0; column < 80; ++column) {
      const i = row * 80 + column;
      const attribute = cells[i * 2 + 1];
      if (attribute !== last) {
        out += "\\x1b[38;5;" + ansi[attribute & 15] + ";48;5;" + ansi[(attribute >> 4) & 7] + "m";
        last = attribute;
      }
      out += String.fromCharCode(cells[i * 2]);
    }
  }
  return out + "\\x1b[1;1H";
}
const write = (term, text) => new Promise((done) => term.write(text, done));
(async () => {
  const term = new Terminal({ cols: 80, rows: 25, theme, cursorBlink: true, disableStdin: true,
                              fontFamily: "DejaVu Sans Mono, monospace", fontSize: 20 });
  term.open(document.getElementById("screen"));
  await write(term, ansi_text(make_cells(0)));
  await frames();
  window.first = performance.now();
  const start = performance.now();
  for (let n = 1; n <= 100; ++n) {
    await write(term, ansi_text(make_cells(n)));
    await new Promise(requestAnimationFrame);
  }
  window.redraw = (performance.now() - start) / 100;
})();
</script>`;

const folder = mkdtempSync(join(tmpdir(), "tutorial-renderers-"));
for (const file of ["tutorial.js", "tutorial.css"]) copyFileSync(join(site, file), join(folder, file));
copyFileSync(join(xterm, "lib/xterm.js"), join(folder, "xterm.js"));
copyFileSync(join(xterm, "css/xterm.css"), join(folder, "xterm.css"));
writeFileSync(join(folder, "own.html"), own_page);
writeFileSync(join(folder, "xterm.html"), xterm_page);

const browser = await launch_browser();
// Without the pages' content policy: both pages run inline script, and the
// terminal component adds styles of its own.
const { server, url } = await start_server(folder, 0, { policy: null });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
try {
  for (const [name, file] of [["own DOM grid", "own.html"], ["xterm.js", "xterm.html"]]) {
    const first = [];
    const redraw = [];
    let bytes = 0;
    for (let run = 0; run < 5; ++run) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const sizes = [];
      page.on("requestfinished", (request) => sizes.push(request.sizes()));
      await page.goto(url + file);
      await page.waitForFunction(() => window.redraw !== undefined, null, { timeout: 60000 });
      first.push(await page.evaluate(() => window.first));
      redraw.push(await page.evaluate(() => window.redraw));
      bytes = (await Promise.all(sizes)).reduce((sum, s) => sum + s.responseBodySize, 0);
      await context.close();
    }
    console.log(`${name}: ${bytes} bytes; first full screen ${median(first).toFixed(0)} ms; ` +
                `full redraw ${median(redraw).toFixed(2)} ms (medians of 5)`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
