// Walks through the pages that the test server's tests and the Debian web
// package's tests (behind nginx and Apache) share: the links a page builds
// stay on its site, and the pages keep their promises under a strict
// content policy.
import assert from "node:assert/strict";

import { open_page, wait_for_end, wait_for_text } from "./harness.mjs";

const contents_prompt = "Type the letter of your choice.";
const title_line = "(C) 1988, Vorandel Morev.";

// The addresses of the end screen's links, as the browser resolves them.
const end_links = (page) => page.$$eval("#restart a", (links) => links.map((link) => link.href));

// Ends the program with `key`: the end's links are `links`; the one named
// `name` opens a page that shows its title.
async function end_and_follow(page, key, links, name) {
  await page.keyboard.press(key);
  await wait_for_end(page);
  assert.deepEqual(await end_links(page), links);
  await page.getByRole("link", { name }).click();
  await page.waitForURL(links[name === "Start again" ? 0 : 1], { timeout: 15000 });
  await wait_for_text(page, title_line, 24);
}

// The pages of `folder` (their folder's address, ending in /) opened by a
// path that starts with "//", which a link made of the path alone would
// take for another host's name: MAIN MENU, both ends' "Start again" and
// their way on all stay in that folder.
export async function walk_double_slash_path(browser, folder) {
  const odd = folder.replace(/^(\w+:\/\/[^/]+)\//, "$1//");
  const page = await open_page(browser, `${odd}interjection.html`);
  await wait_for_text(page, contents_prompt, 22);
  await page.keyboard.press("h");   // MAIN MENU
  await page.waitForURL(`${odd}kav.html?argv=KAV.EXE`, { timeout: 15000 });
  await wait_for_text(page, contents_prompt, 22);
  await end_and_follow(page, "x", [`${odd}kav.html`, `${odd}index.html`], "Start again");

  await page.goto(`${odd}interjection.html`);
  await wait_for_text(page, contents_prompt, 22);
  await end_and_follow(page, "i", [`${odd}interjection.html`, `${odd}kav.html`], "Main Menu");
  assert.deepEqual(page.errors, []);
  await page.context().close();
}

// Every page of `folder` sent with the content policy `policy`, and under it
// no violation reported on the way from the start page through a chapter,
// its early-compiled WebAssembly, MAIN MENU and the menu's chapters to the
// other chapter's end.
export async function walk_under_policy(browser, folder, policy) {
  for (const name of ["", "index.html", "interjection.html", "preposition.html", "kav.html", "tutorial.js", "sw.js"]) {
    const response = await fetch(`${folder}${name}`);
    assert.equal(response.headers.get("content-security-policy"), policy, name || "the folder");
  }
  const page = await open_page(browser, "about:blank");
  const violations = [];
  await page.exposeFunction("report_violation", (text) => violations.push(text));
  await page.context().addInitScript(() => {
    document.addEventListener("securitypolicyviolation", (event) =>
      window.report_violation(`${location.pathname}: ${event.effectiveDirective} ${event.blockedURI}`));
  });
  await page.goto(`${folder}index.html`);
  await page.getByRole("link", { name: "Part E - The interjection" }).click();
  await wait_for_text(page, title_line, 24);
  await wait_for_text(page, contents_prompt, 22);
  assert.equal(await page.evaluate(() => globalThis.early_program?.compiled instanceof Promise), true,
               "the WebAssembly was compiled as it arrived");
  assert.equal(await page.evaluate(() => performance.getEntriesByName(new URL("interjection.wasm", location.href).href).length), 1);
  await page.keyboard.press("h");   // MAIN MENU
  await page.waitForURL(`${folder}kav.html?argv=KAV.EXE`, { timeout: 15000 });
  await wait_for_text(page, "Part C    - The preposition", 6);
  await wait_for_text(page, "Part E    - The interjection", 7);
  await page.keyboard.press("c");
  await page.waitForURL(/\/preposition\.html/, { timeout: 15000 });
  await wait_for_text(page, contents_prompt, 22);
  await page.keyboard.press("j");   // EXIT
  await wait_for_end(page);
  assert.equal(await page.getByRole("link", { name: "Main Menu" }).isVisible(), true);
  assert.deepEqual(violations, []);
  assert.deepEqual(page.messages.filter((text) => /Content Security Policy/i.test(text)), []);
  assert.deepEqual(page.errors, []);
  await page.context().close();
}
