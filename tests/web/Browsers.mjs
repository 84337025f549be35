// Starts Debian's Chromium and Firefox through puppeteer-core; neither is ever downloaded.
import {mkdtempSync, readdirSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {createRequire} from "node:module";

const require = createRequire(import.meta.url);
const puppeteer = require("../../web/node_modules/puppeteer-core");

// touch: whether the browser takes synthesized touches. Firefox ESR's WebDriver BiDi refuses
// them on a machine without a touch screen (NS_ERROR_ILLEGAL_VALUE), so there the tablet's
// drag is played with the mouse.
export const kBrowsers = [
  {name: "chromium", executable: process.env.CRAYVELLE_CHROMIUM || "/usr/bin/chromium", touch: true},
  {name: "firefox", executable: process.env.CRAYVELLE_FIREFOX || "/usr/bin/firefox-esr", touch: false},
];

// profile: a folder that outlives the browser (for a browser killed and started again);
// firefoxPrefs: preferences only Firefox takes.
export async function Launch({name, executable}, {profile, firefoxPrefs} = {}) {
  const folder = profile || mkdtempSync(join(tmpdir(), `crayvelle-${name}-`));
  const options = {executablePath: executable, headless: true, userDataDir: folder};
  if (name === "chromium") {
    options.browser = "chrome";
    options.args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", `--user-data-dir=${folder}`];
    // Chromium's sandbox cannot start as root; nowhere else is it turned off.
    if (process.getuid && process.getuid() === 0) options.args.push("--no-sandbox");
  } else {
    options.browser = "firefox";
    // A killed Firefox would otherwise reopen its tabs, and with them the page, at the next start.
    options.extraPrefsFirefox = {"browser.sessionstore.resume_from_crash": false, ...firefoxPrefs};
  }
  const browser = await puppeteer.launch(options);
  return {
    browser,
    async close() {
      await browser.close();
      if (!profile) rmSync(folder, {recursive: true, force: true});
    },
    // As a crash would end it: every process of the browser at once (puppeteer starts it as
    // the leader of a process group of its own), nothing it does on closing runs.
    async kill() {
      const child = browser.process();
      const ended = new Promise(done => child.once("exit", done));
      process.kill(-child.pid, "SIGKILL");
      await ended;
      // puppeteer puts Firefox's own preferences back once it has gone; the next start must wait for that.
      for (let waited = 0; waited < 3000 && readdirSync(folder).some(name => name.endsWith(".puppeteer")); waited += 20)
        await new Promise(done => setTimeout(done, 20));
    },
  };
}
