// Crayvelle's page in headless Chromium and Firefox against the desktop's headless runs of
// the same scripts: every screenshot must be identical, pixel for pixel (tolerance 0).
//   node --test tests/web/   (after scripts/web --build-only and the desktop build)
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join, resolve} from "node:path";
import {fileURLToPath} from "node:url";

import {kBrowsers, Launch} from "./Browsers.mjs";
import {Difference, JpegSize, PNG, ReadPng} from "./Images.mjs";
import {Play, ReadScript} from "./Session.mjs";
import {Serve} from "../../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const desktop = join(process.env.CRAYVELLE_BUILD_DIR || join(root, "build"), "crayvelle");
const page = join(process.env.CRAYVELLE_WEB_BUILD_DIR || join(root, "build-web"), "page");
const scripts = {session: join(here, "session.txt"), reload: join(here, "reload.txt"), tablet: join(here, "tablet.txt")};

const work = mkdtempSync(join(tmpdir(), "crayvelle-web-test-"));
const reference = join(work, "desktop");

// The desktop's headless runs, each script in a folder of its own; the reload runs on the
// session's data, as the page's reload does.
function RunDesktop(script, data, size) {
  execFileSync(desktop, ["--headless", "--script", script, "--data-dir", data, "--seed", "1", "--screen", size],
               {cwd: reference, stdio: ["ignore", "ignore", "inherit"]});
}

let server;
let address;
before(async () => {
  assert.ok(existsSync(desktop), `no desktop build at ${desktop}`);
  assert.ok(existsSync(join(page, "crayvelle.wasm")), `no page build at ${page}: run scripts/web --build-only`);
  execFileSync("mkdir", ["-p", reference]);
  RunDesktop(scripts.session, join(work, "session-data"), "1280x720");
  RunDesktop(scripts.reload, join(work, "session-data"), "1280x720");
  RunDesktop(scripts.tablet, join(work, "tablet-data"), "2048x1536");
  server = await Serve(page);
  address = `http://127.0.0.1:${server.address().port}/`;
});

after(() => {
  server?.close();
  if (!keep) rmSync(work, {recursive: true, force: true});
});

// Each test gets a context of its own, so what one stored in IndexedDB the next does not see.
async function OpenPage(browser, viewport) {
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  const problems = [];
  tab.on("pageerror", error => problems.push(error.message));
  tab.on("console", message => { if (message.type() === "error") problems.push(message.text()); });
  await tab.setViewport(viewport);
  // Every picture the camera offers is kept where the test can read it.
  await tab.evaluateOnNewDocument(() => {
    window.offeredPictures = [];
    window.addEventListener("crayvelle-picture", async event => {
      window.offeredPictures.push({name: event.detail.name, bytes: Array.from(new Uint8Array(await event.detail.arrayBuffer()))});
    });
  });
  await tab.goto(address + "?seed=1&frames=manual");
  await tab.evaluate(() => window.crayvelle.ready);
  return {tab, problems, close: () => context.close()};
}

async function Screenshot(tab) {
  const canvas = await tab.$("#canvas");
  return ReadPng(Buffer.from(await canvas.screenshot({type: "png"})));
}

// A screenshot that differs is kept beside the desktop's, and the folder is left for a look.
let keep = false;
function AssertSameAsDesktop(shown, name, browser) {
  const difference = Difference(shown, ReadPng(join(reference, name)));
  if (difference.pixels !== 0) {
    keep = true;
    writeFileSync(join(reference, `${browser}-${name}`), PNG.sync.write(shown));
  }
  assert.deepEqual(difference, {pixels: 0, largest: 0},
                   `${name} differs from the desktop's; both are in ${reference}`);
}

for (const kind of kBrowsers) {
  describe(kind.name, () => {
    let launched;
    before(async () => { launched = await Launch(kind); });
    after(async () => { await launched?.close(); });

    test("the session, the camera's download and a reload look as on the desktop", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      const shoot = async name => AssertSameAsDesktop(await Screenshot(tab), name, kind.name);
      await Play(tab, ReadScript(scripts.session), {height: 720, screenshot: shoot});

      const offered = await tab.evaluate(() => window.offeredPictures);
      assert.equal(offered.length, 1);
      assert.match(offered[0].name, /^MyPicture_1_\d\d-\d\d-\d\d\.jpg$/);
      assert.ok(JpegSize(Uint8Array.from(offered[0].bytes)), "the camera's picture is not a complete JPEG");

      await tab.evaluate(() => window.crayvelle.sync());
      await tab.reload();
      await tab.evaluate(() => window.crayvelle.ready);
      await Play(tab, ReadScript(scripts.reload), {height: 720, screenshot: shoot});
      assert.deepEqual(problems, []);
      await close();
    });

    test(`a tablet at device pixel ratio 2 draws every device pixel, and a ${kind.touch ? "finger" : "mouse"} paints`, async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1024, height: 768, deviceScaleFactor: 2,
                                                                       hasTouch: kind.touch, isMobile: kind.touch});
      const size = await tab.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      assert.deepEqual(size, [2048, 1536]);
      const shots = {};
      await Play(tab, ReadScript(scripts.tablet), {
        height: 1536, ratio: 2, touch: kind.touch,
        screenshot: async name => {
          shots[name] = await Screenshot(tab);
          AssertSameAsDesktop(shots[name], name, kind.name);
        },
      });
      assert.ok(Difference(shots["tablet-opened.png"], shots["tablet-painted.png"]).pixels > 1000, "the drag painted nothing");
      assert.deepEqual(problems, []);
      await close();
    });
  });
}
