// Shared pieces of the browser tests and the benchmark: Chromium from PATH
// driven through playwright-core, the built pages served on 127.0.0.1, and
// readers for the rendered grid (firefox/firefox.mjs drives Firefox with the
// same pages and readers).
import { execFileSync } from "node:child_process";
import { createServer, request as httpRequest } from "node:http";
import { cpSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before } from "node:test";

import { start_server } from "../serve.mjs";

// playwright-core lives where the test script installed it (the build tree),
// or beside the package for a run by hand.
const modules = process.env.TUTORIAL_NODE_MODULES ?? new URL("../node_modules/", import.meta.url).pathname;
export const node_module = (name) => createRequire(join(modules, "resolve.js"))(name);
const playwright = node_module("playwright-core");
const { chromium } = playwright;

// Playwright's device profiles by name, without the browser each would pick
// (Chromium runs them all).
export function device(name) {
  const { defaultBrowserType, ...profile } = playwright.devices[name];
  return profile;
}

export const site = process.env.TUTORIAL_SITE;
if (!site) throw new Error("TUTORIAL_SITE must name the folder of built pages");

export const palette = {
  black: "#000000", blue: "#0000AA", green: "#00AA00", cyan: "#00AAAA",
  red: "#AA0000", magenta: "#AA00AA", brown: "#AA5500", light_grey: "#AAAAAA",
  dark_grey: "#555555", light_blue: "#5555FF", light_green: "#55FF55", light_cyan: "#55FFFF",
  light_red: "#FF5555", light_magenta: "#FF55FF", yellow: "#FFFF55", white: "#FFFFFF",
};

// The first of `names` found on PATH.
export function program_path(names) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error(`none of ${names.join(", ")} on PATH`);
}

function browser_options(extra_args = []) {
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
                "--no-first-run", "--disable-sync", ...extra_args];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return { executablePath: program_path(["chromium", "chromium-browser", "google-chrome"]), args, headless: true };
}

// `extra_args` go on the browser's command line.
export async function launch_browser(extra_args = []) {
  return chromium.launch(browser_options(extra_args));
}

// A browser with an ordinary profile in `folder`, not a private context
// (for what the browser allows only there, such as installing a web app).
export async function launch_with_profile(folder) {
  return chromium.launchPersistentContext(folder, browser_options());
}

// A copy of the pages in a folder of its own, with extra files beside them
// (for instance a kav.html) or, where the text is null, without that file;
// removed by the returned cleanup.
export function site_copy(extra = {}) {
  const folder = mkdtempSync(join(tmpdir(), "tutorial-site-"));
  cpSync(site, folder, { recursive: true });
  for (const [name, text] of Object.entries(extra)) {
    if (text === null) rmSync(join(folder, name), { force: true });
    else writeFileSync(join(folder, name), text);
  }
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

export async function serve(folder = site) {
  return start_server(folder);
}

// The browser and the served pages that most test files share: started
// before a file's tests, stopped after them. `browser` and `url` are read
// through the module's live bindings.
export let browser;
export let url;
export function share_browser_and_pages() {
  let server;
  before(async () => {
    browser = await launch_browser();
    ({ server, url } = await serve());
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}

// Serves `folder` as serve() does, but answers the page's look-up of `path`
// (a HEAD request, for instance of "/kav.html") only `delay` ms after it
// arrives; `arrivals` lists the times look-ups came in and `answered` when
// their answers went out. Fetching the file itself (the service worker
// keeping it for offline use, opening the page) is neither slowed nor counted.
// With `status`, the look-up is answered with that status instead of the file.
export async function serve_slowly(folder, path, delay, status = 0) {
  const { server: inner, url: inner_url } = await start_server(folder);
  const arrivals = [];
  const answered = [];
  const server = createServer((request, response) => {
    const slow = request.method === "HEAD" && new URL(request.url, inner_url).pathname === path;
    if (slow) arrivals.push(Date.now());
    setTimeout(() => {
      if (slow && status) {
        answered.push(Date.now());
        response.writeHead(status).end();
        return;
      }
      const forward = httpRequest(new URL(request.url, inner_url),
        { method: request.method, headers: request.headers }, (answer) => {
          if (slow) answered.push(Date.now());
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
        });
      forward.on("error", () => response.destroy());
      request.pipe(forward);
    }, slow ? delay : 0);
  });
  server.on("close", () => inner.close());
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { server, url: `http://127.0.0.1:${server.address().port}/`, arrivals, answered };
}

// Every frame's print() records the text it would print instead of opening
// the dialog, in the top page's window.printed.
export const record_printing = () => {
  window.print = function () {
    const top = window.top;
    top.printed = top.printed ?? [];
    top.printed.push(document.querySelector("pre")?.textContent ?? document.body.innerText);
  };
};

// Opens a page, keeping its console messages and script errors; `options`
// add to those of its browser context (a touch device, another size), and
// its `init_scripts` run in the page before the page's own.
export async function open_page(browser, url, options = {}) {
  const { init_scripts = [], ...context_options } = options;
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...context_options });
  for (const script of [record_printing, ...init_scripts]) await context.addInitScript(script);
  const page = await context.newPage();
  page.messages = [];
  page.errors = [];
  page.on("console", (message) => page.messages.push(message.text()));
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  return page;
}

// In the page: the 25 rows of the grid as text.
export const grid_rows = () => [...document.querySelectorAll("#screen .row")].map((row) => row.textContent);

// In the page: whether row `row` (or, with 0, any row) shows `text`.
export const shows_text = ([text, row]) => {
  const rows = [...document.querySelectorAll("#screen .row")].map((r) => r.textContent);
  return row ? rows[row - 1]?.includes(text) : rows.some((r) => r.includes(text));
};

export async function screen_rows(page) {
  return page.evaluate(grid_rows);
}

export async function row_text(page, row) {
  return (await screen_rows(page))[row - 1];
}

// Waits until row `row` (or, without one, any row) shows `text`.
export async function wait_for_text(page, text, row = 0, timeout = 15000) {
  await page.waitForFunction(shows_text, [text, row], { timeout });
}

// Waits until the page's service worker is active and its cache filled.
export async function worker_ready(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== "activated") await new Promise((done) => setTimeout(done, 50));
  });
}

// Every cell of the grid is a blank on `background` (#RRGGBB).
export async function all_blank_on(page, background) {
  const rows = await screen_rows(page);
  const backgrounds = await page.$$eval("#screen .row span", (spans) =>
    [...new Set(spans.map((span) => getComputedStyle(span).backgroundColor))]);
  return rows.every((row) => row === " ".repeat(80)) && backgrounds.length === 1 &&
    backgrounds[0] === `rgb(${[1, 3, 5].map((i) => parseInt(background.slice(i, i + 2), 16)).join(", ")})`;
}

// Waits until the program has ended; its exit status.
export async function wait_for_end(page) {
  await page.waitForFunction(() => document.body.dataset.ended !== undefined, null, { timeout: 15000 });
  return Number(await page.evaluate(() => document.body.dataset.ended));
}

// The character and the rendered colours (as #RRGGBB) of one cell, read
// from the computed style of the run that holds it.
export async function cell(page, column, row) {
  return page.evaluate(([column, row]) => {
    const hex = (rgb) => "#" + rgb.match(/\d+/g).slice(0, 3)
      .map((n) => Number(n).toString(16).padStart(2, "0").toUpperCase()).join("");
    const line = document.querySelectorAll("#screen .row")[row - 1];
    let start = 1;
    for (const span of line.children) {
      const length = span.textContent.length;
      if (column < start + length) {
        const style = getComputedStyle(span);
        return { ch: span.textContent[column - start], fg: hex(style.color), bg: hex(style.backgroundColor) };
      }
      start += length;
    }
    return null;
  }, [column, row]);
}

// The cursor's cell, worked out from where it is drawn, and whether it shows.
export async function cursor(page) {
  return page.evaluate(() => {
    const screen = document.getElementById("screen");
    const mark = screen.querySelector(".cursor");
    const row = screen.querySelector(".row");
    const box = screen.getBoundingClientRect();
    const at = mark.getBoundingClientRect();
    const width = row.getBoundingClientRect().width / 80;
    const height = row.getBoundingClientRect().height;
    return {
      column: Math.round((at.left - box.left) / width) + 1,
      row: Math.floor((at.top - box.top) / height) + 1,
      visible: !mark.hidden && getComputedStyle(mark).animationName.startsWith("blink"),
    };
  });
}

// Types text then Enter, as a student answering.
export async function answer(page, text) {
  if (text) await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}
