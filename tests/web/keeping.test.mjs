// What the page keeps, in headless Chromium and Firefox: pictures when storage is full or
// refused, with two tabs open, and when the browser is killed just after home; the page's own
// start when the server does not answer, and what a visit downloads.
//   node --test tests/web/   (after scripts/web --build-only and the desktop build)
import {after, before, describe, test} from "node:test";
import assert from "node:assert/strict";
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {get} from "node:http";
import {createServer as createSocketServer} from "node:net";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {brotliDecompressSync, gunzipSync} from "node:zlib";

import {kBrowsers, Launch} from "./Browsers.mjs";
import {DifferingArea} from "./Images.mjs";
import {here, OpenPage, page, References, Screenshot} from "./Pages.mjs";
import {Play, ReadScript} from "./Session.mjs";
import {Serve} from "../../web/serve.mjs";

const scripts = {home: join(here, "home.txt"), cat: join(here, "cat.txt"), reload: join(here, "reload.txt"),
                 closed: join(here, "closed.txt")};
const kViewport = {width: 1280, height: 720, deviceScaleFactor: 1};
const kKills = 10;
const references = References("web-keeping");

// One stroke a run, each lower than the last, so a picture kept from an earlier run shows.
function KillScript(run) {
  const y = 150 + 12 * run;
  return `frames 2\npress 640 360\nrelease 640 360\nframes 3\npress 450 ${y}\nmove 600 ${y + 2}\n` +
         `release 700 ${y + 2}\nframes 2\npress 371 672\nrelease 371 672\nframes 3\nscreenshot kill-${run}.png\n`;
}

// A stroke a run on the picture opened, each lower than the last, and the frames that bring its
// recovery copy due; the picture as opened first, with every earlier run's stroke.
const kStrokeFrames = 70;
function StrokeScript(run) {
  const y = 150 + 12 * run;
  return {open: `frames 2\npress 640 360\nrelease 640 360\nframes 3\nscreenshot opened-${run}.png\n`,
          stroke: `press 450 ${y}\nmove 600 ${y + 2}\nrelease 700 ${y + 2}\nframes ${kStrokeFrames}\n`};
}

let server;
let address;
before(async () => {
  const start = join(references.work, "start.txt");
  writeFileSync(start, "frames 2\nscreenshot start.png\n");
  references.Run("start", [start], "1280x720");
  references.Run("home", [scripts.home, scripts.reload], "1280x720");
  references.Run("tabs", [scripts.home, scripts.cat, scripts.reload], "1280x720");
  const kills = [];
  for (let run = 0; run < kKills; ++run) {
    kills.push(join(references.work, `kill-${run}.txt`));
    writeFileSync(kills[run], KillScript(run));
  }
  references.Run("kills", kills, "1280x720");
  // The desktop's run that simply stops is killed as the browser is.
  const strokes = [];
  for (let run = 0; run <= kKills; ++run) {
    strokes.push(join(references.work, `stroke-${run}.txt`));
    const {open, stroke} = StrokeScript(run);
    writeFileSync(strokes[run], open + stroke);
  }
  references.Run("strokes", strokes, "1280x720");
  server = await Serve(page);
  address = `http://127.0.0.1:${server.address().port}/`;
});

after(() => {
  server?.close();
  references.Remove();
});

const Steps = (tab, n) => tab.evaluate(count => window.crayvelle.step(count), n);

// A press, moves and a release at script coordinates, sent from inside the page with a frame
// after each: a hidden tab gets no animation frames, which real input waits for.
const Drag = (tab, points) => tab.evaluate(points => {
  const canvas = document.getElementById("canvas");
  points.forEach(([x, y], i) => {
    const type = i === 0 ? "pointerdown" : i === points.length - 1 ? "pointerup" : "pointermove";
    canvas.dispatchEvent(new PointerEvent(type, {clientX: x + 0.25, clientY: 720 - 1 - y + 0.25, pointerId: 1,
                                                 pointerType: "mouse", button: 0, buttons: type === "pointerup" ? 0 : 1,
                                                 bubbles: true}));
    window.crayvelle.step(1);
  });
}, points);

// The screenshot is the desktop's but for the warning sign in the top right-hand corner.
// A browser on the profile a killed one left, its page started: the profile's own storage, not a fresh context's.
async function OpenInProfile(kind, profile, address) {
  const browser = await Launch(kind, {profile});
  const tab = await browser.browser.newPage();
  await tab.setViewport(kViewport);
  await tab.goto(address + "?seed=1&frames=manual");
  await tab.evaluate(() => window.crayvelle.ready);
  return {browser, tab};
}

function AssertSignShown(shown, testCase, name) {
  const area = DifferingArea(shown, references.Read(testCase, name));
  assert.ok(area, `${name}: no warning sign`);
  assert.ok(area.left >= shown.width - 140 && area.bottom < 140,
            `${name}: differs from the desktop's outside the warning sign's corner: ${JSON.stringify(area)}`);
}

// While storing fails: the sign from the first frame and after home, the picture still shown;
// once storing works again (Free), the sign goes and a reload shows the picture kept.
async function PaintWhileStoringFails(tab, problems, browser, Free) {
  // Storage refused is known before the first frame; a full one once the first write fails.
  await tab.waitForFunction(() => !window.crayvelle.storing(), {timeout: 10000});
  await Steps(tab, 2);
  AssertSignShown(await Screenshot(tab), "start", "start.png");
  await Play(tab, ReadScript(scripts.home), {height: 720, screenshot: async name => {
    AssertSignShown(await Screenshot(tab), "home", name);
  }});
  assert.ok(problems.some(text => /Pictures and settings cannot be stored/.test(text)), problems.join("\n"));
  await Free();
  await tab.waitForFunction(() => window.crayvelle.storing(), {timeout: 10000});
  await Steps(tab, 1);
  references.AssertSame(await Screenshot(tab), "home", "home.png", browser);
  await tab.reload();
  await tab.evaluate(() => window.crayvelle.ready);
  await Play(tab, ReadScript(scripts.reload), {height: 720, screenshot: async name => {
    references.AssertSame(await Screenshot(tab), "home", name, browser);
  }});
}

// Fills the page's quota with a database of its own until the browser refuses more.
async function FillStorage(tab) {
  // A page of the same origin (the server's answer for a file it does not have).
  await tab.goto(address + "filler");
  const filled = await tab.evaluate(() => new Promise(done => {
    const open = indexedDB.open("filler", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("filler");
    open.onsuccess = () => {
      let chunks = 0;
      const next = () => {
        const transaction = open.result.transaction(["filler"], "readwrite");
        transaction.objectStore("filler").put(crypto.getRandomValues(new Uint8Array(65536)), chunks);
        transaction.oncomplete = () => { ++chunks; next(); };
        transaction.onabort = () => { open.result.close(); done({chunks, error: String(transaction.error)}); };
      };
      next();
    };
  }));
  assert.match(filled.error, /QuotaExceeded/, JSON.stringify(filled));
}

const FreeStorage = tab => tab.evaluate(() => new Promise((done, fail) => {
  const request = indexedDB.deleteDatabase("filler");
  request.onsuccess = done;
  request.onerror = () => fail(String(request.error));
}));

// As a browser that blocks storage for the site does: opening IndexedDB throws.
function RefuseStorage(tab) {
  return tab.evaluateOnNewDocument(() => {
    if (sessionStorage.getItem("allow-storage")) return;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      if (!sessionStorage.getItem("allow-storage"))
        throw new DOMException("The user denied permission to access the database.", "SecurityError");
      return open.apply(this, args);
    };
  });
}

// The quota is 2 MB: Chromium is told so, Firefox starts with that limit.
const kQuotaKilobytes = 2048;

// One answer of the server, as a browser that takes the given encodings and holds the given tag.
function Ask(path, {encodings = "", tag} = {}) {
  const headers = {"Accept-Encoding": encodings};
  if (tag) headers["If-None-Match"] = tag;
  // The path goes as it is: a URL would resolve the dots of one that climbs out of the folder.
  const {hostname, port} = new URL(address);
  return new Promise((done, fail) => get({hostname, port, path: "/" + path, headers}, response => {
    const chunks = [];
    response.on("data", chunk => chunks.push(chunk));
    response.on("end", () => done({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
  }).on("error", fail));
}

test("the server sends each file compressed as the browser takes it, with a tag that gives 304 until it changes",
     async () => {
  const file = readFileSync(join(page, "crayvelle.wasm"));
  const decoders = {br: brotliDecompressSync, gzip: gunzipSync, identity: body => body};
  const tags = new Set();
  for (const [encodings, expected] of [["gzip, deflate, br", "br"], ["gzip", "gzip"], ["", "identity"],
                                       ["br;q=1, gzip", "br"], ["br;q=0, gzip", "gzip"]]) {
    const answer = await Ask("crayvelle.wasm", {encodings});
    assert.equal(answer.status, 200, encodings);
    assert.equal(answer.headers["content-encoding"] || "identity", expected, encodings);
    assert.equal(answer.headers["content-type"], "application/wasm");
    assert.equal(answer.headers["cache-control"], "no-cache");
    assert.ok(answer.headers["last-modified"] && /^"[^"]+"$/.test(answer.headers.etag), JSON.stringify(answer.headers));
    assert.ok(decoders[expected](answer.body).equals(file), `${encodings}: not the file's bytes`);
    const again = await Ask("crayvelle.wasm", {encodings, tag: answer.headers.etag});
    assert.deepEqual([again.status, again.body.length], [304, 0], encodings);
    tags.add(answer.headers.etag);
  }
  assert.equal(tags.size, 3, "each encoding needs a tag of its own");
  assert.equal((await Ask("crayvelle.wasm", {tag: '"stale"'})).status, 200);
  assert.equal((await Ask("no-such-file")).status, 404);
  assert.equal((await Ask("..%2fCMakeCache.txt")).status, 403);
});

for (const kind of kBrowsers) {
  describe(kind.name, () => {
    let launched;
    before(async () => { launched = await Launch(kind); });
    after(async () => { await launched?.close(); });

    test("with storage full the warning sign shows, and the picture is kept once there is room", async () => {
      const limited = kind.name === "firefox" ? await Launch(kind, {firefoxPrefs: {
        "dom.quotaManager.temporaryStorage.fixedLimit": kQuotaKilobytes}}) : launched;
      const Quota = (session, kilobytes) => session?.send("Storage.overrideQuotaForOrigin", {
        origin: address.slice(0, -1), quotaSize: kilobytes * 1024});
      let session = null;
      try {
        const {tab, problems, close} = await OpenPage(limited.browser, address, kViewport, "", async tab => {
          if (kind.name === "chromium") session = await tab.createCDPSession();
          await Quota(session, kQuotaKilobytes);
          await FillStorage(tab);
        });
        // Chromium gives back the disk of a deleted database only later: there, room is a larger quota.
        await PaintWhileStoringFails(tab, problems, kind.name,
                                     async () => { await FreeStorage(tab); await Quota(session, 16 * kQuotaKilobytes); });
        await close();
      } finally {
        if (limited !== launched) await limited.close();
      }
    });

    test("with IndexedDB refused the warning sign shows from the start, and the picture is kept once it is allowed",
         async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, address, kViewport, "", RefuseStorage);
      await PaintWhileStoringFails(tab, problems, kind.name,
                                   () => tab.evaluate(() => sessionStorage.setItem("allow-storage", "1")));
      await close();
    });

    if (kind.name === "chromium") {
      test("with storage blocked for the site the app starts and shows the warning sign", async () => {
        const profile = mkdtempSync(join(tmpdir(), "crayvelle-blocked-"));
        mkdirSync(join(profile, "Default"));
        writeFileSync(join(profile, "Default", "Preferences"),
                      JSON.stringify({profile: {default_content_setting_values: {cookies: 2}}}));
        const blocked = await Launch(kind, {profile});
        try {
          const {tab, problems, close} = await OpenPage(blocked.browser, address, kViewport);
          await Steps(tab, 2);
          AssertSignShown(await Screenshot(tab), "start", "start.png");
          assert.ok(problems.some(text => /Pictures and settings cannot be stored/.test(text)), problems.join("\n"));
          await close();
        } finally {
          await blocked.close();
          rmSync(profile, {recursive: true, force: true});
        }
      });
    }

    test("two tabs: the second takes over once the first has stored, and neither tab's picture is lost", async () => {
      const shots = (tab, testCase) => async name => references.AssertSame(await Screenshot(tab), testCase, name,
                                                                          kind.name);
      const first = await OpenPage(launched.browser, address, kViewport);
      await Play(first.tab, ReadScript(scripts.home), {height: 720, screenshot: shots(first.tab, "home")});
      const url = first.tab.url();
      const second = await first.context.newPage();
      await second.setViewport(kViewport);
      await second.goto(url);
      await second.waitForSelector("#elsewhere:not([hidden])");
      assert.equal(await second.evaluate(() => typeof Module._WebFrame), "undefined", "the second tab started the app");

      await second.click("#take-over");
      await second.evaluate(() => window.crayvelle.ready);
      await first.tab.waitForSelector("#elsewhere:not([hidden])");
      assert.equal(await first.tab.evaluate(() => window.crayvelle.step(1)), false, "the first tab runs on");
      await Steps(second, 2);
      references.AssertSame(await Screenshot(second), "home", "home.png", kind.name);
      await Play(second, ReadScript(scripts.cat), {height: 720, screenshot: shots(second, "tabs")});

      // The first tab comes to the front and is hidden again: it writes nothing.
      await first.tab.bringToFront();
      await first.tab.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
      assert.equal(await first.tab.evaluate(() => window.crayvelle.store()), false);
      // ...and takes the app back: it starts again with both pictures.
      await Promise.all([first.tab.waitForNavigation(), first.tab.click("#take-over")]);
      await first.tab.evaluate(() => window.crayvelle.ready);
      await second.waitForSelector("#elsewhere:not([hidden])");
      await Play(first.tab, ReadScript(scripts.reload), {height: 720, screenshot: shots(first.tab, "tabs")});
      assert.deepEqual(first.problems, []);
      await first.close();
    });

    test("an owner that does not answer loses the pictures after 3 s, and writes nothing after", async () => {
      const shots = (tab, testCase) => async name => references.AssertSame(await Screenshot(tab), testCase, name,
                                                                          kind.name);
      // As a tab frozen in the background: it never hears the other tab.
      const first = await OpenPage(launched.browser, address, kViewport, "", tab => tab.evaluateOnNewDocument(() => {
        Object.defineProperty(BroadcastChannel.prototype, "onmessage", {set() {}, configurable: true});
      }));
      await Play(first.tab, ReadScript(scripts.home), {height: 720, screenshot: shots(first.tab, "home")});
      const second = await first.context.newPage();
      await second.setViewport(kViewport);
      await second.goto(first.tab.url());
      await second.waitForSelector("#elsewhere:not([hidden])");
      // A stroke once hidden, which it never stores: it would write over the other tab's pictures if it did.
      // Headless Firefox keeps the tab shown, and takes only real input there.
      if (kind.name === "chromium") {
        await Drag(first.tab, [[640, 360], [640, 360]]);
        await Steps(first.tab, 3);
        await Drag(first.tab, [[450, 300], [600, 302], [700, 302]]);
      } else {
        await Play(first.tab, [["press", "640", "360"], ["release", "640", "360"], ["frames", "3"], ["press", "450", "300"],
                               ["move", "600", "302"], ["release", "700", "302"]], {height: 720, screenshot: async () => {}});
      }
      const asked = Date.now();
      await second.click("#take-over");
      await second.evaluate(() => window.crayvelle.ready);
      const waited = Date.now() - asked;
      assert.ok(waited >= 3000, `took the pictures after ${waited} ms`);
      await first.tab.waitForSelector("#elsewhere:not([hidden])");
      await Steps(second, 2);
      references.AssertSame(await Screenshot(second), "home", "home.png", kind.name);
      await Play(second, ReadScript(scripts.cat), {height: 720, screenshot: shots(second, "tabs")});

      await first.tab.evaluate(() => window.dispatchEvent(new Event("pagehide")));
      await first.tab.close();
      await second.reload();
      await second.evaluate(() => window.crayvelle.ready);
      await Play(second, ReadScript(scripts.reload), {height: 720, screenshot: shots(second, "tabs")});
      await first.close();
    });

    test(`a browser killed 200 ms after home keeps the picture, ${kKills} times of ${kKills}`, async t => {
      const profile = mkdtempSync(join(tmpdir(), `crayvelle-killed-${kind.name}-`));
      let kept = 0;
      const delays = [];
      try {
        for (let run = 0; run <= kKills; ++run) {
          const {browser, tab} = await OpenInProfile(kind, profile, address);
          await Steps(tab, 2);
          if (run > 0) {
            const shown = await Screenshot(tab);
            if (!DifferingArea(shown, references.Read("kills", `kill-${run - 1}.png`))) ++kept;
          }
          if (run === kKills) {
            await browser.close();
            break;
          }
          // The run's script up to home's tap; the frames after it are the page's own.
          const script = ReadScript(join(references.work, `kill-${run}.txt`)).slice(1, -2);
          await Play(tab, script, {height: 720, screenshot: async () => {}});
          const home = Date.now();
          while (Date.now() - home < 200) await new Promise(done => setTimeout(done, home + 200 - Date.now()));
          delays.push(Date.now() - home);
          await browser.kill();
        }
      } finally {
        rmSync(profile, {recursive: true, force: true});
      }
      t.diagnostic(`${kind.name}: killed ${delays.join(", ")} ms after home; kept ${kept} of ${kKills}`);
      assert.equal(kept, kKills);
    });

    test(`a browser killed 1.5 s after a stroke (before home) keeps that stroke, ${kKills} of ${kKills}`, async t => {
      const profile = mkdtempSync(join(tmpdir(), `crayvelle-killed-stroke-${kind.name}-`));
      let kept = 0;
      const delays = [];
      const started = Date.now();
      try {
        for (let run = 0; run <= kKills; ++run) {
          const {browser, tab} = await OpenInProfile(kind, profile, address);
          const script = ReadScript(join(references.work, `stroke-${run}.txt`));
          const opened = script.findIndex(([command]) => command === "screenshot") + 1;
          await Play(tab, script.slice(0, opened), {height: 720, screenshot: async name => {
            if (!DifferingArea(await Screenshot(tab), references.Read("strokes", name))) ++kept;
          }});
          if (run === kKills) {
            await browser.close();
            break;
          }
          // The stroke, then the frames that write its copy; the kill comes 1.5 s after its release.
          await Play(tab, script.slice(opened, -1), {height: 720});
          const released = Date.now();
          await Steps(tab, kStrokeFrames);
          while (Date.now() - released < 1500) await new Promise(done => setTimeout(done, released + 1500 - Date.now()));
          delays.push(Date.now() - released);
          await browser.kill();
        }
      } finally {
        rmSync(profile, {recursive: true, force: true});
      }
      // The first opening, on a new profile, counts too: a blank picture.
      t.diagnostic(`${kind.name}: killed ${delays.join(", ")} ms after the stroke; kept ${kept - 1} of ${kKills} ` +
                   `in ${Date.now() - started} ms`);
      assert.equal(kept, kKills + 1);
    });

    test("back on a picture being painted acts as home and stays in the page", async () => {
      const {tab, problems, close} = await OpenPage(launched.browser, address, kViewport);
      const logged = [];
      tab.on("console", message => logged.push(message.text()));
      const url = tab.url();
      await Play(tab, ReadScript(scripts.closed), {height: 720, screenshot: async () => {}});
      await tab.goBack();
      await Steps(tab, 3);
      assert.equal(tab.url(), url);
      references.AssertSame(await Screenshot(tab), "home", "home.png", kind.name);
      if (kind.name === "chromium") assert.ok(logged.some(text => /^Persistent storage: /.test(text)), logged.join("\n"));
      assert.deepEqual(problems, []);
      await close();
    });

    test("the first visit fetches each file once, a warm one nothing, and with no answer the page starts in 2 s",
         async t => {
      const answers = [];
      const own = await Serve(page, 0, (request, status) => answers.push(`${status} ${request.url}`));
      const port = own.address().port;
      const url = `http://127.0.0.1:${port}/`;
      const context = await launched.browser.createBrowserContext();
      const Visit = async () => {
        const tab = await context.newPage();
        await tab.setViewport(kViewport);
        const started = Date.now();
        await tab.goto(url, {waitUntil: "domcontentloaded"});
        await tab.waitForFunction(() => window.crayvelle && window.crayvelle.shown() > 0, {timeout: 15000});
        const firstFrame = Date.now() - started;
        await tab.evaluate(() => navigator.serviceWorker.ready);
        return {tab, firstFrame};
      };
      const held = [];
      const silent = createSocketServer(socket => held.push(socket));
      try {
        const first = await Visit();
        await first.tab.close();
        const sent = answers.filter(answer => answer.startsWith("200 "));
        assert.deepEqual(sent, [...new Set(sent)], "a file was sent twice on the first visit");

        answers.length = 0;
        const warm = await Visit();
        // The worker's update check is answered meanwhile.
        await new Promise(done => setTimeout(done, 500));
        await warm.tab.close();
        assert.deepEqual(answers.filter(answer => !answer.startsWith("304 ")), [], "a warm visit downloaded a file");

        own.closeAllConnections();
        await new Promise(done => own.close(done));
        await new Promise((done, fail) => silent.once("error", fail).listen(port, "127.0.0.1", done));
        const stalled = await Visit();
        t.diagnostic(`${kind.name}: first frame ${first.firstFrame} ms on the first visit, ${warm.firstFrame} ms ` +
                     `warm, ${stalled.firstFrame} ms with a server that does not answer`);
        // A machine slow enough to take 2 s for a warm start is given a second more than that.
        const allowed = Math.max(2000, warm.firstFrame + 1000);
        assert.ok(stalled.firstFrame < allowed, `the first frame took ${stalled.firstFrame} ms, allowed ${allowed} ms`);
      } finally {
        for (const socket of held) socket.destroy();
        silent.close();
        if (own.listening) own.close();
        await context.close();
      }
    });
  });
}
