// The parents' exports in the page, in headless Chromium and Firefox: after the browser test's
// session the parents' corner is opened through its gate by real input (OPEN FOLDER must not
// show: a page cannot open a folder); EXPORT ALL must download the zip the desktop's
// --export-all of the same session writes, and the film button the video of the chosen
// picture's replay that the desktop's --export-replay writes.
//   node --test tests/web/   (after scripts/web --build-only and the desktop build)
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {kBrowsers, Launch} from "./Browsers.mjs";
import {Difference, ReadPng} from "./Images.mjs";
import {desktop, here, OpenPage, page, Screenshot} from "./Pages.mjs";
import {Play, ReadScript} from "./Session.mjs";
import {Serve} from "../../web/serve.mjs";

const scripts = {session: join(here, "session.txt"), corner: join(here, "corner.txt")};
const kViewport = {width: 1280, height: 720, deviceScaleFactor: 1};
// Script coordinates at 1280x720: the gate's number buttons, 1 to 5 above and 6 to 9 and 0
// below, and the corner's EXPORT ALL, the arrow to the next picture and the film button.
const DigitButton = digit => {
  const index = (digit + 9) % 10;
  return [392 + 124 * (index % 5), index < 5 ? 364 : 240];
};
const kExportAll = [940, 592];
// Where the desktop shows OPEN FOLDER, in screenshot pixels: a page cannot open a folder, so
// there the main screen's background shows, exactly.
const kOpenFolder = {left: 750, top: 205, right: 1130, bottom: 325};
const kBackground = join(here, "../../assets/ui/background_main.png");

function SameIn(a, b, {left, top, right, bottom}) {
  for (let y = top; y < bottom; ++y)
    for (let x = left; x < right; ++x)
      for (let c = 0; c < 3; ++c)
        if (a.data[(y * a.width + x) * 4 + c] !== b.data[(y * b.width + x) * 4 + c]) return false;
  return true;
}
const kNextPicture = [590, 490];
const kVideo = [504, 393];

// The entries of a zip whose files are stored, as StoredZip writes them.
function ZipEntries(bytes) {
  const entries = [];
  for (let at = 0; bytes.readUInt32LE(at) === 0x04034b50;) {
    const size = bytes.readUInt32LE(at + 18);
    const nameLength = bytes.readUInt16LE(at + 26);
    const start = at + 30 + nameLength + bytes.readUInt16LE(at + 28);
    entries.push({name: bytes.toString("utf8", at + 30, at + 30 + nameLength), method: bytes.readUInt16LE(at + 8),
                  bytes: bytes.subarray(start, start + size)});
    at = start + size;
  }
  return entries;
}

// The one file of that ending the browser finished downloading into folder, waited for up to
// 10 s while frames (if any) run.
async function Downloaded(folder, ending, frames = async () => {}) {
  for (let waited = 0; waited < 10000; waited += 50) {
    await frames();
    const names = readdirSync(folder);
    const done = names.filter(name => name.endsWith(ending));
    if (done.length && !names.some(name => /\.(crdownload|part)$/.test(name))) {
      assert.equal(done.length, 1, `more than one download: ${names}`);
      return {name: done[0], bytes: readFileSync(join(folder, done[0]))};
    }
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  throw new Error(`nothing downloaded into ${folder}: ${readdirSync(folder)}`);
}

// Where each browser puts its downloads: Chromium per context, Firefox by its preferences.
function DownloadPlace(kind, folder) {
  if (kind.name === "chromium") return {launch: {}, context: {downloadBehavior: {policy: "allow", downloadPath: folder}}};
  return {launch: {firefoxPrefs: {"browser.download.folderList": 2, "browser.download.dir": folder,
                                  "browser.download.useDownloadDir": true,
                                  "browser.download.always_ask_before_handling_new_types": false,
                                  "browser.helperApps.neverAsk.saveToDisk": "application/zip,image/webp"}},
          context: {}};
}

// A tap at a point in script coordinates, as a script's press and release lines.
const Tap = ([x, y]) => [["press", String(x), String(y)], ["release", String(x), String(y)]];
const ScriptLines = lines => lines.map(line => line.join(" ") + "\n").join("");

// The size of an animated WebP's canvas, from its VP8X chunk.
function WebpCanvasSize(bytes) {
  assert.equal(bytes.toString("latin1", 0, 4), "RIFF");
  assert.equal(bytes.toString("latin1", 8, 16), "WEBPVP8X");
  return {width: bytes.readUIntLE(24, 3) + 1, height: bytes.readUIntLE(27, 3) + 1};
}

const work = mkdtempSync(join(tmpdir(), "crayvelle-web-export-"));
let server;
let address;
let answer;
let expected;
// How many taps on the arrow lead to the first picture with a video, its key and the desktop's video.
let toVideo;
let expectedVideo;

// The desktop's run of the session, then the corner's gate, in a fresh data folder; extra
// lines follow. One run, as the page's is: the sum comes from the random source's next numbers.
function RunDesktopCorner(name, extra) {
  const data = join(work, `${name}-data`), script = join(work, `${name}.txt`);
  writeFileSync(script, readFileSync(scripts.session, "utf8") + readFileSync(scripts.corner, "utf8") + extra);
  execFileSync(desktop, ["--headless", "--script", script, "--data-dir", data, "--seed", "1", "--screen", "1280x720"],
               {cwd: work, stdio: ["ignore", "ignore", "inherit"]});
  return data;
}

before(async () => {
  // The desktop's run of the same input gives the gate's sum and, from its data, the zip to expect.
  const data = RunDesktopCorner("desktop", "dump-state gate.json\n");
  const sum = JSON.parse(readFileSync(join(work, "gate.json"), "utf8")).parentsCorner.sum;
  answer = [...String(sum[0] + sum[1])].flatMap(digit => Tap(DigitButton(Number(digit))));
  const zipFolder = join(work, "desktop-zip");
  execFileSync(desktop, ["--export-all", zipFolder, "--data-dir", data], {stdio: ["ignore", "ignore", "inherit"]});
  expected = ZipEntries(readFileSync(join(zipFolder, readdirSync(zipFolder)[0])));
  // In the corner: the newest picture in progress, which its replay ends at, has the first video.
  const cornerData = RunDesktopCorner("corner", ScriptLines([...answer, ["frames", "1"], ["dump-state", "corner.json"]]));
  const corner = JSON.parse(readFileSync(join(work, "corner.json"), "utf8")).parentsCorner;
  const taps = corner.pictures.findIndex(picture => picture.kind === "inProgress");
  toVideo = {taps, key: corner.pictures[taps].key};
  const video = join(work, "desktop.webp");
  execFileSync(desktop, ["--export-replay", toVideo.key, video, "--data-dir", cornerData],
               {stdio: ["ignore", "ignore", "inherit"]});
  expectedVideo = readFileSync(video);
  server = await Serve(page);
  address = `http://127.0.0.1:${server.address().port}/`;
});

after(() => {
  server?.close();
  rmSync(work, {recursive: true, force: true});
});

// The session painted in a fresh browser whose downloads land in a folder of their own, then the
// gate passed by real input; body runs in the corner, and the page must have logged no problem.
async function InTheCorner(kind, name, body) {
  const folder = join(work, `${kind.name}-${name}`);
  mkdirSync(folder);
  const place = DownloadPlace(kind, folder);
  const launched = await Launch(kind, place.launch);
  try {
    const {tab, problems, close} = await OpenPage(launched.browser, address, kViewport, "", async () => {},
                                                  place.context);
    await Play(tab, ReadScript(scripts.session), {height: 720, screenshot: async () => {}});
    await Play(tab, ReadScript(scripts.corner), {height: 720});
    await Play(tab, [...answer, ["frames", "1"]], {height: 720});
    await body(tab, folder);
    assert.deepEqual(problems, []);
    await close();
  } finally {
    await launched.close();
  }
}

for (const kind of kBrowsers) {
  describe(kind.name, () => {
    test("EXPORT ALL downloads the zip of every picture, as the desktop exports it", async () => {
      await InTheCorner(kind, "downloads", async (tab, folder) => {
        assert.ok(SameIn(await Screenshot(tab), ReadPng(kBackground), kOpenFolder), "OPEN FOLDER is shown in the page");
        await Play(tab, [...Tap(kExportAll), ["frames", "1"]], {height: 720});
        const zip = await Downloaded(folder, ".zip");
        assert.match(zip.name, /^Crayvelle_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.zip$/);
        const entries = ZipEntries(zip.bytes);
        assert.deepEqual(entries.map(entry => entry.name), expected.map(entry => entry.name));
        assert.ok(entries.some(entry => /^Camera1_\d\d-\d\d-\d\d\.png$/.test(entry.name)), "no camera picture");
        assert.ok(entries.some(entry => /^ColoringList\d+\.png$/.test(entry.name)), "no picture in progress");
        for (const [index, entry] of entries.entries()) {
          assert.equal(entry.method, 0, `${entry.name} is not stored`);
          const shown = ReadPng(Buffer.from(entry.bytes)), desktopPng = ReadPng(Buffer.from(expected[index].bytes));
          // The camera's picture went through the page's own JPEG codec, the others are exact, alpha too.
          if (entry.name.startsWith("Camera"))
            assert.ok(Difference(shown, desktopPng).largest <= 48, `${entry.name} differs too much`);
          else
            assert.ok(shown.data.equals(desktopPng.data), `${entry.name} differs from the desktop's`);
        }
      });
    });

    test("the film button downloads the video of the chosen picture's replay, as the desktop makes it", async () => {
      await InTheCorner(kind, "video", async (tab, folder) => {
        for (let tap = 0; tap < toVideo.taps; ++tap) await Play(tab, [...Tap(kNextPicture), ["frames", "1"]], {height: 720});
        await Play(tab, Tap(kVideo), {height: 720});
        // The video is made a little each frame, so frames run until it is downloaded.
        const video = await Downloaded(folder, ".webp", () => tab.evaluate(() => window.crayvelle.step(10)));
        assert.equal(video.name, `${toVideo.key}.webp`);
        assert.deepEqual(WebpCanvasSize(video.bytes), {width: 1024, height: 576});
        assert.deepEqual(WebpCanvasSize(expectedVideo), {width: 1024, height: 576});
        // The same encoder on the same frames: the desktop's file, whose last frame is the stored picture.
        assert.ok(video.bytes.equals(expectedVideo), `${video.name} differs from the desktop's video`);
      });
    });
  });
}
