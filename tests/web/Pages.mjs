// What the browser tests share: the desktop's headless runs as references, the page opened in
// a context of its own, and screenshots compared with the desktop's.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";

import {Difference, PNG, ReadPng} from "./Images.mjs";

export const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const build = process.env.CRAYVELLE_BUILD_DIR || join(root, "build");
export const desktop = join(build, "crayvelle");
export const bench = join(build, "crayvelle_bench");
export const page = join(process.env.CRAYVELLE_WEB_BUILD_DIR || join(root, "build-web"), "page");

// A folder for one test file's references; it is left for a look when a screenshot differed.
export function References(name) {
  const work = mkdtempSync(join(tmpdir(), `crayvelle-${name}-`));
  const reference = join(work, "desktop");
  let keep = false;
  return {
    work,
    // The desktop's headless runs of one case's scripts, one after the other on the same data, as
    // the page's reload goes on with what the page stored; the screenshots land in the case's folder.
    Run(testCase, scripts, size) {
      const folder = join(reference, testCase);
      mkdirSync(folder, {recursive: true});
      for (const script of scripts)
        execFileSync(desktop, ["--headless", "--script", script, "--data-dir", join(folder, "data"), "--seed", "1",
                               "--screen", size], {cwd: folder, stdio: ["ignore", "ignore", "inherit"]});
    },
    Read: (testCase, name) => ReadPng(join(reference, testCase, name)),
    // A screenshot that differs is kept beside the desktop's.
    AssertSame(shown, testCase, name, browser) {
      const folder = join(reference, testCase);
      const difference = Difference(shown, ReadPng(join(folder, name)));
      if (difference.pixels !== 0) {
        keep = true;
        writeFileSync(join(folder, `${browser}-${name}`), PNG.sync.write(shown));
      }
      assert.deepEqual(difference, {pixels: 0, largest: 0}, `${name} differs from the desktop's; both are in ${folder}`);
    },
    Remove() {
      if (!keep) rmSync(work, {recursive: true, force: true});
    },
  };
}

// Each test gets a context of its own, so what one stored in IndexedDB the next does not see;
// contextOptions are puppeteer's for that context (where its downloads go, say).
export async function OpenPage(browser, address, viewport, options = "", prepare = async () => {}, contextOptions = {}) {
  const context = await browser.createBrowserContext(contextOptions);
  const tab = await context.newPage();
  const problems = [];
  tab.on("pageerror", error => problems.push(error.message));
  tab.on("console", message => { if (message.type() === "error") problems.push(message.text()); });
  await tab.setViewport(viewport);
  await prepare(tab);
  await tab.goto(address + "?seed=1&frames=manual" + options);
  await tab.evaluate(() => window.crayvelle.ready);
  return {tab, problems, context, close: () => context.close()};
}

export async function Screenshot(tab) {
  const canvas = await tab.$("#canvas");
  return ReadPng(Buffer.from(await canvas.screenshot({type: "png"})));
}
