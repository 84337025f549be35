// Crayvelle's page in headless Chromium and Firefox against the desktop's headless runs of
// the same scripts: every screenshot must be identical, pixel for pixel (tolerance 0).
//   node --test tests/web/   (after scripts/web --build-only and the desktop build)
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

import {kBrowsers, Launch} from "./Browsers.mjs";
import {Difference, DifferingArea, JpegSize, ReadPng} from "./Images.mjs";
import {bench, desktop, here, OpenPage as OpenPageAt, page, References, Screenshot} from "./Pages.mjs";
import {Play, ReadScript, StepAfterInput} from "./Session.mjs";
import {Serve} from "../../web/serve.mjs";

const scripts = {session: join(here, "session.txt"), reload: join(here, "reload.txt"), tablet: join(here, "tablet.txt"),
                 closed: join(here, "closed.txt"), rotated: join(here, "rotated.txt"), turned: join(here, "turned.txt"),
                 turnedWide: join(here, "turned-wide.txt"), gallery: join(here, "gallery.txt"),
                 replay: join(here, "replay.txt")};

// Tablets turned with a picture open (device pixels): the stroke before the turn is at page
// fractions u 0.3 to 0.39, v 0.5; the one after from its press to its last move, in device pixels.
const kTurns = [
  {name: "turned", script: "turned", from: [2048, 2732], to: [2732, 2048], ratio: 2, after: [[1502, 871], [1780, 871]]},
  {name: "turned-wide", script: "turnedWide", from: [1920, 1200], to: [1200, 1920], ratio: 1.5,
   after: [[660, 893], [780, 893]]},
];

const references = References("web-test");
const work = references.work;
const RunDesktop = references.Run;

// Milliseconds of one frame of a fast pencil drag on the painting screen at this size,
// natively: the desktop benchmark's figure.
function NativeDragFrame(width, height) {
  // The report goes to a file of its own: the benchmark program prints its ratios after the table.
  const report = join(mkdtempSync(join(tmpdir(), "crayvelle-bench-")), "frame.json");
  const name = `BM_FrameFastDrag/${width}/${height}/manual_time`;
  execFileSync(bench, [`--benchmark_filter=^BM_FrameFastDrag/${width}/${height}/`, `--benchmark_out=${report}`,
                       "--benchmark_out_format=json", "--benchmark_min_time=0.1"], {encoding: "utf8"});
  const run = JSON.parse(readFileSync(report, "utf8")).benchmarks.find(b => b.name === name);
  return run.real_time * {ns: 1e-6, us: 1e-3, ms: 1, s: 1e3}[run.time_unit];
}

// Milliseconds of one frame of the benchmark's drag in the page, presentation included: 48
// pixels of a 1280-pixel width a frame, back and forth, lifted and put down at each end.
function PageDragFrame(tab, frames) {
  return tab.evaluate(frames => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const send = (type, x) => canvas.dispatchEvent(new PointerEvent(type, {
      clientX: box.left + x * box.width, clientY: box.top + box.height / 2, pointerId: 1, pointerType: "mouse",
      button: 0, bubbles: true}));
    window.crayvelle.step(2);
    let spent = 0;
    for (let turn = 0; turn < frames; ++turn) {
      const step = turn % 32;
      const x = (step < 16 ? 300 + 48 * step : 1020 - 48 * (step - 16)) / 1280;
      send(step === 0 ? "pointerdown" : step === 31 ? "pointerup" : "pointermove", x);
      const start = performance.now();
      window.crayvelle.step(1);
      spent += performance.now() - start;
    }
    return spent / frames;
  }, frames);
}

let server;
let address;
before(async () => {
  assert.ok(existsSync(desktop), `no desktop build at ${desktop}`);
  assert.ok(existsSync(join(page, "crayvelle.wasm")), `no page build at ${page}: run scripts/web --build-only`);
  RunDesktop("session", [scripts.session, scripts.reload], "1280x720");
  RunDesktop("gallery", [scripts.session, scripts.gallery], "1280x720");
  RunDesktop("replay", [scripts.session, scripts.replay], "1280x720");
  const exact = join(work, "replay-exact.txt");
  writeFileSync(exact, "replay ColoringList0\ndump-canvas replay.raw\nopen-picture 0 ColoringList0\ndump-canvas stored.raw\n");
  RunDesktop("replay-exact", [scripts.session, exact], "1280x720");
  RunDesktop("tablet", [scripts.tablet], "2048x1536");
  const closed = join(work, "closed.txt");
  writeFileSync(closed, readFileSync(scripts.closed, "utf8") + "close\n");
  RunDesktop("closed", [closed, scripts.reload], "1280x720");
  RunDesktop("rotated", [scripts.rotated], "1536x2048");
  for (const turn of kTurns) RunDesktop(turn.name, [scripts[turn.script]], turn.from.join("x"));
  server = await Serve(page);
  address = `http://127.0.0.1:${server.address().port}/`;
});

after(() => {
  server?.close();
  references.Remove();
});

// The blank page fitted to a screen with its shape kept and centred: x, y (from the top), width, height.
function PageOnScreen([w, h]) {
  if (w * 576 > h * 1024) return {x: (w - h * 1024 / 576) / 2, y: 0, width: h * 1024 / 576, height: h};
  return {x: 0, y: (h - w * 576 / 1024) / 2, width: w, height: w * 576 / 1024};
}

function PixelAt(png, x, y) {
  const at = 4 * (Math.round(y) * png.width + Math.round(x));
  return [png.data[at], png.data[at + 1], png.data[at + 2]];
}

const IsPaint = ([r, g, b]) => r > 200 && g < 90 && b < 90;
const IsWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;

// The whole page shows at its own shape: white just inside its top and bottom edges in the middle
// column, the theme's colour just outside (or the screen's edge); the strokes lie where they were
// drawn, the one before the turn at the same place on the page.
function AssertPageAndStrokes(shot, turn) {
  const page = PageOnScreen(turn.to);
  const middle = page.x + page.width / 2;
  for (const [inside, outside] of [[page.y + 1, page.y - 2], [page.y + page.height - 2, page.y + page.height + 1]]) {
    assert.ok(IsWhite(PixelAt(shot, middle, inside)), `${turn.name}: no page at row ${inside}`);
    if (outside >= 0 && outside < turn.to[1])
      assert.ok(!IsWhite(PixelAt(shot, middle, outside)), `${turn.name}: the page reaches row ${outside}`);
  }
  const before = [page.x + 0.375 * page.width, page.y + 0.5 * page.height];
  for (const [x, y] of [before, ...turn.after.map(([x, y]) => [x, turn.to[1] - 1 - y])])
    assert.ok(IsPaint(PixelAt(shot, x, y)), `${turn.name}: no paint under the finger at ${x}, ${y}`);
}

// Every picture the camera offers is kept where the test can read it.
function OpenPage(browser, viewport, options = "") {
  return OpenPageAt(browser, address, viewport, options, tab => tab.evaluateOnNewDocument(() => {
    window.offeredPictures = [];
    window.addEventListener("crayvelle-picture", async event => {
      const bytes = Array.from(new Uint8Array(await event.detail.arrayBuffer()));
      window.offeredPictures.push({name: event.detail.name, bytes});
    });
  }));
}

const AssertSameAsDesktop = references.AssertSame;

test("the page installs: a manifest whose icons are there at their sizes", async () => {
  const manifest = await (await fetch(address + "manifest.webmanifest")).json();
  assert.equal(manifest.display, "fullscreen");
  assert.ok(manifest.icons.some(icon => icon.sizes === "512x512" && icon.purpose === "maskable"));
  for (const icon of manifest.icons) {
    const png = ReadPng(Buffer.from(await (await fetch(address + icon.src)).arrayBuffer()));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
});

for (const kind of kBrowsers) {
  describe(kind.name, () => {
    let launched;
    before(async () => { launched = await Launch(kind); });
    after(async () => { await launched?.close(); });

    test("the session, the camera's download and a reload look as on the desktop", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      const shoot = async name => AssertSameAsDesktop(await Screenshot(tab), "session", name, kind.name);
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

    // The camera's picture stays in the browser's storage. The page writes and reads it with stb
    // where the desktop uses libjpeg-turbo, so the two differ a little, and only on the camera's
    // picture, the small one right of the middle; the sky there instead would differ by far more.
    test("the gallery shows the camera's picture kept in the browser, as on the desktop", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      const shots = {};
      const keep = async name => { shots[name] = await Screenshot(tab); };
      await Play(tab, ReadScript(scripts.session), {height: 720, screenshot: keep});
      await tab.evaluate(() => window.crayvelle.sync());
      await tab.reload();
      await tab.evaluate(() => window.crayvelle.ready);
      await Play(tab, ReadScript(scripts.gallery), {height: 720, screenshot: keep});
      // Without the camera's picture the place beside the middle would show the sky instead.
      const desktopShot = references.Read("gallery", "gallery.png");
      const area = DifferingArea(shots["gallery.png"], desktopShot);
      assert.ok(!area || area.left >= 960, `differs outside the camera's picture: ${JSON.stringify(area)}`);
      assert.ok(Difference(shots["gallery.png"], desktopShot).largest <= 48, "the camera's picture differs too much");
      assert.deepEqual(problems, []);
      await close();
    });

    // The page's replay looks as the desktop's frame for frame, and the desktop's last frame is the
    // stored picture byte for byte, so the page's replay ends at the picture the page stored.
    test("the play button replays the picture to its stored end, as on the desktop", async () => {
      const desktopRun = join(work, "desktop", "replay-exact");
      assert.ok(readFileSync(join(desktopRun, "replay.raw")).equals(readFileSync(join(desktopRun, "stored.raw"))),
                "the desktop's replay does not end at the stored picture");
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      await Play(tab, ReadScript(scripts.session), {height: 720, screenshot: async () => {}});
      await tab.evaluate(() => window.crayvelle.sync());
      await tab.reload();
      await tab.evaluate(() => window.crayvelle.ready);
      const shoot = async name => AssertSameAsDesktop(await Screenshot(tab), "replay", name, kind.name);
      await Play(tab, ReadScript(scripts.replay), {height: 720, screenshot: shoot});
      assert.deepEqual(problems, []);
      await close();
    });

    const pointer = kind.touch ? "finger" : "mouse";
    test(`a tablet at device pixel ratio 2 draws every device pixel, and a ${pointer} paints`, async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1024, height: 768, deviceScaleFactor: 2,
                                                                       hasTouch: kind.touch, isMobile: kind.touch});
      const size = await tab.$eval("#canvas", canvas => [canvas.width, canvas.height]);
      assert.deepEqual(size, [2048, 1536]);
      const shots = {};
      await Play(tab, ReadScript(scripts.tablet), {
        height: 1536, ratio: 2, touch: kind.touch,
        screenshot: async name => {
          shots[name] = await Screenshot(tab);
          AssertSameAsDesktop(shots[name], "tablet", name, kind.name);
        },
      });
      assert.ok(Difference(shots["tablet-opened.png"], shots["tablet-painted.png"]).pixels > 1000,
                "the drag painted nothing");
      assert.deepEqual(problems, []);
      await close();
    });

    test("a page closed without going home keeps the picture", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      const shoot = async name => AssertSameAsDesktop(await Screenshot(tab), "closed", name, kind.name);
      await Play(tab, ReadScript(scripts.closed), {height: 720, screenshot: shoot});
      await tab.reload();
      await tab.evaluate(() => window.crayvelle.ready);
      await Play(tab, ReadScript(scripts.reload), {height: 720, screenshot: shoot});
      assert.deepEqual(problems, []);
      await close();
    });

    test("a tablet turned upright lays the screen out again at its new size", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1024, height: 768, deviceScaleFactor: 2});
      await tab.evaluate(() => window.crayvelle.step(2));
      await tab.setViewport({width: 768, height: 1024, deviceScaleFactor: 2});
      await Play(tab, ReadScript(scripts.rotated), {
        height: 2048, ratio: 2,
        screenshot: async name => AssertSameAsDesktop(await Screenshot(tab), "rotated", name, kind.name),
      });
      assert.deepEqual(problems, []);
      await close();
    });

    for (const turn of kTurns) {
      test(`turning a ${turn.from.join("x")} tablet with a picture open keeps the whole picture, unstretched, under the ${pointer}`, async () => {
        const viewport = {width: turn.from[0] / turn.ratio, height: turn.from[1] / turn.ratio,
                          deviceScaleFactor: turn.ratio, hasTouch: kind.touch, isMobile: kind.touch};
        const {tab, problems, close} = await OpenPage(launched.browser, viewport);
        const shots = {};
        await Play(tab, ReadScript(scripts[turn.script]), {
          height: turn.from[1], ratio: turn.ratio, touch: kind.touch,
          screenshot: async name => {
            shots[name] = await Screenshot(tab);
            AssertSameAsDesktop(shots[name], turn.name, name, kind.name);
          },
        });
        const last = Object.keys(shots).pop();
        assert.deepEqual([shots[last].width, shots[last].height], turn.to);
        AssertPageAndStrokes(shots[last], turn);
        assert.deepEqual(problems, []);
        await close();
      });
    }

    test("sound starts with the first touch, every clip decoded", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      await tab.evaluate(() => window.crayvelle.step(2));
      await tab.mouse.click(640.25, 359.25);
      await StepAfterInput(tab);
      // Headless Firefox on a machine without a sound device keeps its context suspended.
      const starts = kind.name === "chromium";
      await tab.waitForFunction(starts => (!starts || Module.crayvelleAudio.context.state === "running") &&
                                          Module.crayvelleAudio.buffers.every(buffer => buffer !== null), {}, starts);
      assert.ok(await tab.evaluate(() => Module.crayvelleAudio.buffers.length) >= 3);
      assert.deepEqual(problems, []);
      await close();
    });

    test("a brush's loop plays on the page's voice while the stroke moves, and stops when it rests", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1},
                                                   "&start=PaintScene");
      await tab.evaluate(() => window.crayvelle.step(2));
      await tab.waitForFunction(() => Module.crayvelleAudio.buffers.every(buffer => buffer !== null));
      const voice = () => tab.evaluate(() => Module.crayvelleAudio.voice !== null);
      await tab.mouse.move(600, 360);
      await tab.mouse.down();
      await StepAfterInput(tab);
      assert.equal(await voice(), false, "a press alone plays no loop");
      for (const x of [630, 660, 690]) {
        await tab.mouse.move(x, 370);
        await StepAfterInput(tab);
      }
      assert.equal(await voice(), true, "the loop plays while the stroke moves");
      await tab.evaluate(() => window.crayvelle.step(12));
      assert.equal(await voice(), false, "and stops once the pointer rests");
      await tab.mouse.up();
      await StepAfterInput(tab);
      assert.deepEqual(problems, []);
      await close();
    });

    // A 3 × 2 picture as the app hands it over, rows bottom to top: red, green, blue under
    // yellow, black and a transparent pixel; shown the right way up, top row first.
    const kToPrint = [255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0];
    const kPrinted = [255, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255];
    test("a picture to print is shown alone, the right way up, and the print window opens for it", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, {width: 1280, height: 720, deviceScaleFactor: 1});
      await tab.evaluate(() => {
        window.printed = [];
        window.print = () => window.printed.push({title: document.title, src: document.getElementById("print-picture").src});
      });
      await tab.evaluate(rgba => Module.crayvellePrint(Uint8Array.from(rgba), 3, 2, "ColoringList3 \"cat\""), kToPrint);
      await tab.waitForFunction(() => window.printed.length > 0);
      const printed = await tab.evaluate(() => window.printed);
      assert.equal(printed.length, 1);
      assert.equal(printed[0].title, 'ColoringList3 "cat"');
      const shown = ReadPng(Buffer.from(printed[0].src.replace(/^data:image\/png;base64,/, ""), "base64"));
      assert.deepEqual([shown.width, shown.height], [3, 2]);
      assert.deepEqual(Array.from(shown.data), kPrinted);
      assert.match(await tab.$eval("#print-page", style => style.textContent), /size: landscape/);
      const display = () => tab.evaluate(() => ["canvas", "message", "elsewhere", "print-picture"]
        .map(id => getComputedStyle(document.getElementById(id)).display));
      assert.deepEqual(await display(), ["block", "none", "none", "none"]);
      if (kind.name === "chromium") {
        await tab.emulateMediaType("print");
        assert.deepEqual(await display(), ["none", "none", "none", "block"]);
        await tab.emulateMediaType(null);
      }
      assert.deepEqual(problems, []);
      await close();
    });

    test("an address the page cannot run says what is wrong", async () => {
      for (const [options, expected] of [["&seed=abc", /Bad page address: .*--seed/],
                                         ["&headless", /Bad page address: a page takes only/],
                                         ["&start=NoSuchScreen", /NoSuchScreen/],
                                         ["&scenes=/nowhere", /\/nowhere/]]) {
        const {tab, close} = await OpenPage(launched.browser, {width: 640, height: 360, deviceScaleFactor: 1}, options);
        const shown = await tab.$eval("#message", box => (box.hidden ? "" : box.textContent));
        assert.match(shown, expected, options);
        assert.equal(await tab.evaluate(() => window.crayvelle.step(1)), false, options);
        await close();
      }
    });

    if (kind.name === "chromium") {
      test("after one visit the page opens offline", async () => {
        const context = await launched.browser.createBrowserContext();
        const tab = await context.newPage();
        const problems = [];
        tab.on("pageerror", error => problems.push(error.message));
        await tab.goto(address);
        await tab.evaluate(() => navigator.serviceWorker.ready);
        await tab.setOfflineMode(true);
        await tab.reload();
        await tab.evaluate(() => window.crayvelle.ready);
        await tab.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal(await tab.$eval("#message", box => box.hidden), true);
        assert.deepEqual(problems, []);
        await context.close();
      });
    }

    if (kind.touch) {
      test("a second finger does nothing while the first one paints", async () => {
        const {tab, problems, close} = await OpenPage(launched.browser,
                                                      {width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true});
        const step = () => StepAfterInput(tab);
        const at = (x, y) => [x + 0.25, 720 - 1 - y + 0.25];
        const script = ReadScript(scripts.closed);
        await Play(tab, script.slice(0, 4), {height: 720, touch: true, screenshot: async () => {}});
        // The closed page's stroke with the first finger, a second finger pressing and moving meanwhile.
        const first = await tab.touchscreen.touchStart(...at(450, 200));
        await step();
        const second = await tab.touchscreen.touchStart(...at(900, 300));
        await first.move(...at(550, 202));
        await step();
        await second.move(...at(1000, 320));
        await first.move(...at(650, 204));
        await step();
        await first.move(...at(700, 204));
        await first.end();
        await step();
        await second.move(...at(1100, 340));
        await second.end();
        await tab.evaluate(() => window.crayvelle.step(2));
        AssertSameAsDesktop(await Screenshot(tab), "closed", "closed-painted.png", kind.name);
        assert.deepEqual(problems, []);
        await close();
      });
    }

    // Reported, not judged: speed goals belong to the benchmarks. The page's frames and the
    // native ones take turns, so both see the machine as busy as it is. One turn keeps the
    // suite short; CRAYVELLE_FRAME_TURNS=3 gives the figures of docs/performance.md.
    for (const [width, height] of [[1280, 720], [2732, 2048]])
      test(`the frame cost of a pencil drag at ${width}x${height}, as a ratio to native`, async t => {
        const scale = height > 720 ? 2 : 1;
        const {tab, close} = await OpenPage(launched.browser,
                                            {width: width / scale, height: height / scale, deviceScaleFactor: scale},
                                            "&start=PaintScene");
        let page = 0, nativeFrame = 0;
        const rounds = Number(process.env.CRAYVELLE_FRAME_TURNS ?? 1);
        for (let round = 0; round < rounds; ++round) {
          page += await PageDragFrame(tab, 160) / rounds;
          nativeFrame += NativeDragFrame(width, height) / rounds;
        }
        const ratio = page / nativeFrame;
        const budget = page / (1000 / 60);
        t.diagnostic(`${kind.name}: a drag frame at ${width}x${height} with presentation takes ${page.toFixed(3)} ms ` +
                     `(${budget.toFixed(2)} of a 60 fps frame), natively ${nativeFrame.toFixed(3)} ms without: ` +
                     `${ratio.toFixed(2)}x native`);
        console.log(`Frame cost in ${kind.name} at ${width}x${height}: ${ratio.toFixed(2)}x native ` +
                    `(${page.toFixed(3)} ms against ${nativeFrame.toFixed(3)} ms; ${budget.toFixed(2)} of 16.7 ms)`);
        assert.ok(Number.isFinite(ratio) && ratio > 0);
        await close();
      });
  });
}
