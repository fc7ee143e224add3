// What the load benchmarks share: the pages that start a program, the moment
// the title's last line appears, from the page's own clock, and medians.
import { readdirSync } from "node:fs";

// The pages of `site` that start a program: chapter.html.in's offspring.
export function program_pages(site) {
  const names = readdirSync(site);
  return names.filter((name) => name.endsWith(".html") && names.includes(name.replace(/\.html$/, ".wasm")));
}

// An init script: marks the moment the title's last line appears.
export const watch_first_screen = () => {
  new MutationObserver((_, observer) => {
    const rows = document.querySelectorAll("#screen .row");
    if (rows.length === 25 && rows[23].textContent.includes("(C) 1988")) {
      window.first_full_screen = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
};

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Opens `address` in `page` (watched by watch_first_screen); the time from
// navigation to the first full screen.
export async function first_full_screen(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.first_full_screen !== undefined, null, { timeout: 30000 });
  return page.evaluate(() => window.first_full_screen);
}
