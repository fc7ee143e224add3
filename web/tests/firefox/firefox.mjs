// Debian's Firefox ESR, headless, driven over WebDriver BiDi with
// puppeteer-core (which downloads no browser of its own): the launch, pages
// with their errors kept, and waiting for the grid to show a text (the
// harness's other readers serve both browsers).
import { node_module, program_path, shows_text } from "../harness.mjs";

const puppeteer = node_module("puppeteer-core");

// Firefox's own services kept off the network: the tests talk to 127.0.0.1
// only.
const offline_services = {
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "network.dns.disablePrefetch": true,
  "network.prefetch-next": false,
  "browser.region.network.url": "",
  "services.settings.server": "http://127.0.0.1:9/",
  "toolkit.telemetry.enabled": false,
};

// Firefox with preferences `prefs` added to a fresh profile.
export async function launch_firefox(prefs = {}) {
  return puppeteer.launch({
    browser: "firefox",
    executablePath: program_path(["firefox-esr", "firefox"]),
    headless: true,
    extraPrefsFirefox: { ...offline_services, ...prefs },
  });
}

// Opens `url` in a browser context of its own, keeping the page's console
// messages and script errors; closed with page.close_all().
export async function open_page(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.messages = [];
  page.errors = [];
  page.on("console", (message) => page.messages.push(message.text()));
  page.on("pageerror", (error) => page.errors.push(error.message));
  page.close_all = () => context.close();
  await page.goto(url);
  return page;
}

export async function wait_for_text(page, text, row = 0, timeout = 15000) {
  await page.waitForFunction(shows_text, { timeout }, [text, row]);
}

// Waits until the page's address is `address` (a page it opened itself).
export async function wait_for_url(page, address, timeout = 15000) {
  const end = Date.now() + timeout;
  while (page.url() !== address) {
    if (Date.now() > end) throw new Error(`still at ${page.url()}, not ${address}`);
    await new Promise((done) => setTimeout(done, 50));
  }
}
