// Loading a program's page: its WebAssembly is asked for with the page's
// first files, not once the program's script has run, and fetched once;
// served under another type it still starts.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { start_server } from "../serve.mjs";
import { launch_browser, open_page, site, wait_for_text } from "./harness.mjs";

let browser;
let slow;

before(async () => {
  browser = await launch_browser();
  // Each answer a quarter of a second late, as over a distant network: a
  // request that waits for another's answer shows.
  slow = await start_server(site, 0, { latency: 250 });
});

after(async () => {
  await browser?.close();
  slow?.server.close();
});

describe("loading", { concurrency: true }, () => {
  for (const program of ["interjection", "kav"]) {
    test(`${program}: the WebAssembly is asked for before the program's script has arrived, once`, async () => {
      const page = await open_page(browser, `${slow.url}${program}.html`);
      await wait_for_text(page, "(C) 1988", 24);
      const timings = await page.evaluate((program) => {
        const entries = (file) => performance.getEntriesByName(new URL(file, location.href).href);
        return { wasm: entries(`${program}.wasm`), script: entries(`${program}.js`) };
      }, program);
      assert.equal(timings.wasm.length, 1, "fetched once");
      assert.equal(timings.script.length, 1);
      assert.ok(timings.wasm[0].startTime < timings.script[0].responseEnd,
        `asked for at ${timings.wasm[0].startTime} ms, the script arrived at ${timings.script[0].responseEnd} ms`);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("WebAssembly served as application/octet-stream still starts the program", async () => {
    const page = await open_page(browser, "about:blank");
    await page.route("**/*.wasm", async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), "content-type": "application/octet-stream" } });
    });
    await page.goto(`${slow.url}interjection.html`);
    await wait_for_text(page, "Type the letter of your choice.", 22);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
