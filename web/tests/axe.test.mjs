// axe-core's audit (WCAG 2.2 A and AA, and its best practices) of the start
// page, a title, a Table of Contents and an answer screen, on a desktop and
// on a phone. The colours inside the grid are the course's own: a contrast
// finding there is reported, not failed. Every other finding fails.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { browser, node_module, open_page, share_browser_and_pages, url, wait_for_text } from "./harness.mjs";

const { AxeBuilder } = node_module("@axe-core/playwright");

const tags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"];

share_browser_and_pages();

// The findings on the page as it stands, as "rule: element" lines. The
// grid's contrast findings go to the test's report instead.
async function findings(page, t, where) {
  const audit = () => new AxeBuilder({ page }).withTags(tags);
  const lines = ({ violations }) =>
    violations.flatMap((violation) => violation.nodes.map((node) => `${violation.id}: ${node.target.join(" ")}`));
  const failed = [
    ...lines(await audit().disableRules(["color-contrast"]).analyze()),
    ...lines(await audit().withRules(["color-contrast"]).exclude("#screen").analyze()),
  ];
  if (await page.locator("#screen").count()) {
    const { violations } = await audit().withRules(["color-contrast"]).include("#screen").analyze();
    for (const node of violations.flatMap((violation) => violation.nodes)) {
      const { fgColor, bgColor, contrastRatio } = node.any[0]?.data ?? {};
      t.diagnostic(`${where}, the course's own colours: ${node.target.join(" ")}, ${fgColor} on ${bgColor}, ${contrastRatio}:1`);
    }
  }
  return failed;
}

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

describe("axe audit", { concurrency: true }, () => {
  for (const [device, options] of [["desktop", {}], ["phone", phone]]) {
    test(`start page, title, Table of Contents and an answer screen on a ${device}`, async (t) => {
      const page = await open_page(browser, url, options);
      assert.deepEqual(await findings(page, t, "start page"), [], "start page");
      await page.goto(`${url}interjection.html`);
      await wait_for_text(page, "(C) 1988, Vorandel Morev.", 24);
      assert.deepEqual(await findings(page, t, "title"), [], "title");
      await wait_for_text(page, "Type the letter of your choice.", 22);
      assert.deepEqual(await findings(page, t, "Table of Contents"), [], "Table of Contents");
      await page.keyboard.press("b");
      await page.keyboard.press("n");
      await wait_for_text(page, "My, it is a warm day!");
      await page.keyboard.type("My");
      assert.deepEqual(await findings(page, t, "answer screen"), [], "answer screen");
      await page.context().close();
    });
  }
});
