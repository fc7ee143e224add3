// The pages as an installable web app: after one visit every page works with
// the network off, and a new build replaces the kept files only as a whole.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";

import {
  launch_browser, launch_with_profile, open_page, serve, site, site_copy, wait_for_text, worker_ready,
} from "./harness.mjs";

const contents_prompt = "Type the letter of your choice.";

let browser;

before(async () => {
  browser = await launch_browser();
});

after(async () => {
  await browser?.close();
});

// Writes the service worker of a folder of pages afresh, as the build does.
function write_worker(folder) {
  execFileSync("cmake", [
    `-DSITE=${folder}`,
    `-DTEMPLATE=${fileURLToPath(new URL("../site/sw.js.in", import.meta.url))}`,
    "-P", fileURLToPath(new URL("../service_worker.cmake", import.meta.url)),
  ]);
}

const build_of = (folder) => readFileSync(join(folder, "sw.js"), "utf8").match(/const build = "(\w+)"/)[1];

const kept_builds = (page) => page.evaluate(async () => (await caches.keys()).sort());

async function wait_for_builds(page, builds, timeout = 15000) {
  const end = Date.now() + timeout;
  while (JSON.stringify(await kept_builds(page)) !== JSON.stringify(builds)) {
    if (Date.now() > end) assert.deepEqual(await kept_builds(page), builds);
    await page.waitForTimeout(100);
  }
}

function stop(server) {
  server.closeAllConnections();
  server.close();
}

describe("offline and installable", { concurrency: true }, () => {
  test("after one visit, the start page, both chapters and the main menu page work offline", async () => {
    // The main menu's page, where the build has none of its own.
    const copy = site_copy(existsSync(join(site, "kav.html")) ? {} :
      { "kav.html": "<!doctype html><title>Main Menu</title><p>Main menu</p>" });
    write_worker(copy.folder);
    const { server, url } = await serve(copy.folder);
    try {
      const page = await open_page(browser, `${url}interjection.html`);
      await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
      await worker_ready(page);

      stop(server);
      await page.context().setOffline(true);
      await page.reload();
      await wait_for_text(page, contents_prompt, 22);
      // The main menu's page is found and opened without the network.
      await page.keyboard.press("h");
      await page.waitForURL(/\/kav\.html/, { timeout: 15000 });

      await page.goto(`${url}preposition.html`);
      await wait_for_text(page, contents_prompt, 22);
      for (const address of [url, `${url}index.html`]) {
        await page.goto(address);
        assert.equal(await page.locator("h1").textContent(), "Chapter 2: The Parts of Speech");
      }
      await page.goto(`${url}kav.html`);
      assert.ok(await page.title());
      // So are the manifest and its icons.
      assert.deepEqual(await page.evaluate(async () => {
        const manifest = await (await fetch("manifest.webmanifest")).json();
        const icons = await Promise.all(manifest.icons.map(async (icon) => (await fetch(icon.src)).ok));
        return { display: manifest.display, theme: manifest.theme_color, icons };
      }), { display: "standalone", theme: "#0000AA", icons: [true, true, true] });
      assert.deepEqual(page.errors, []);
      await page.context().close();
    } finally {
      stop(server);
      copy.remove();
    }
  });

  test("on a first visit, once the worker has the files, MAIN MENU works offline from the page that installed it", async () => {
    const { server, url } = await serve();
    try {
      const page = await open_page(browser, `${url}interjection.html`);
      await wait_for_text(page, contents_prompt, 22);
      await worker_ready(page);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 5000 });
      stop(server);
      await page.context().setOffline(true);
      await page.keyboard.press("h");   // MAIN MENU
      await page.waitForURL(`${url}kav.html?argv=KAV.EXE`, { timeout: 15000 });
      await wait_for_text(page, contents_prompt, 22);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    } finally {
      stop(server);
    }
  });

  test("the start page says when it is served where it cannot work offline or be installed", async () => {
    const { server, url } = await serve();
    // A host name of its own for the same server: not a secure context.
    const named = await launch_browser(["--host-resolver-rules=MAP grammar.school.test 127.0.0.1"]);
    try {
      const notice = "#not-secure";
      const port = new URL(url).port;
      const far = await open_page(named, `http://grammar.school.test:${port}/index.html`);
      assert.equal(await far.evaluate(() => window.isSecureContext), false);
      await far.waitForSelector(notice, { state: "visible", timeout: 5000 });
      assert.match(await far.locator(notice).innerText(), /offline.*installed.*HTTPS/s);
      assert.deepEqual(far.errors, []);
      await far.context().close();
      for (const address of [`${url}index.html`, `http://localhost:${port}/index.html`]) {
        const near = await open_page(browser, address);
        await worker_ready(near);
        assert.equal(await near.locator(notice).isVisible(), false, address);
        await near.context().close();
      }
    } finally {
      await named.close();
      stop(server);
    }
  });

  test("the browser finds the chapter pages installable", async () => {
    const { server, url } = await serve();
    const profile = mkdtempSync(join(tmpdir(), "tutorial-profile-"));
    const context = await launch_with_profile(profile);
    try {
      const page = await context.newPage();
      await page.goto(`${url}preposition.html`);
      await worker_ready(page);
      const session = await context.newCDPSession(page);
      const { errors } = await session.send("Page.getAppManifest");
      assert.deepEqual(errors, []);
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await context.close();
      stop(server);
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("a new build replaces the kept files as a whole, and only once all of it is there", async () => {
    const copy = site_copy();
    const { server, url } = await serve(copy.folder);
    try {
      const page = await open_page(browser, `${url}interjection.html`);
      await worker_ready(page);
      const first = build_of(copy.folder);
      await wait_for_builds(page, [`tutorial-${first}`]);

      // A second build, uploaded halfway: its worker and page are there, its
      // style sheet is still the first build's.
      const style = join(copy.folder, "tutorial.css");
      const first_style = readFileSync(style, "utf8");
      const page_file = join(copy.folder, "interjection.html");
      writeFileSync(page_file, readFileSync(page_file, "utf8").replace("<head>", '<head>\n<meta name="build" content="second">'));
      appendFileSync(style, "/* second build */\n");
      write_worker(copy.folder);
      const second = build_of(copy.folder);
      writeFileSync(style, first_style);
      // Its worker finds the style sheet is not its build's and gives up.
      assert.equal(await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const found = new Promise((done) => {
          registration.addEventListener("updatefound", () => done(registration.installing), { once: true });
        });
        await registration.update().catch(() => {});
        const worker = await found;
        await new Promise((done) => {
          const settled = () => ["redundant", "activated"].includes(worker.state) && done();
          worker.addEventListener("statechange", settled);
          settled();
        });
        return worker.state;
      }), "redundant");
      assert.deepEqual(await kept_builds(page), [`tutorial-${first}`]);
      await page.reload();
      await wait_for_text(page, contents_prompt, 22);
      assert.equal(await page.locator('meta[name="build"]').count(), 0, "the first build's page, whole");

      // The rest of the upload: the next visit finds the new build, the one
      // after uses it, and the first build's cache is gone.
      appendFileSync(style, "/* second build */\n");
      await page.reload();
      await wait_for_builds(page, [`tutorial-${second}`]);
      await page.reload();
      await wait_for_text(page, contents_prompt, 22);
      assert.equal(await page.locator('meta[name="build"]').getAttribute("content"), "second");
      assert.match(await page.evaluate(async () => (await fetch("tutorial.css")).text()), /second build/);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    } finally {
      stop(server);
      copy.remove();
    }
  });
});
