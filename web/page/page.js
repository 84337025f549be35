// Starts Crayvelle in the page: one frame per animation frame, paused while the page is
// hidden; the open picture is stored when the page is hidden or closed, as home does, and a
// frame that stored something is not followed by another before IndexedDB has it.
// One tab at a time owns the pictures; another shows that the app is open elsewhere, with a
// button that takes it over (the owner stores first, then stops).
// The address's options are the desktop's command-line options: ?seed=3&ads=skip is
// "--seed 3 --ads skip". "frames=manual" is for tests: no frames run until window.crayvelle.step().
"use strict";

const crayvelle = (() => {
  const options = new URLSearchParams(location.search);
  const manual = options.get("frames") === "manual";
  options.delete("frames");
  const args = [];
  for (const [name, value] of options) {
    args.push("--" + name);
    if (value !== "") args.push(value);
  }

  const message = text => {
    const box = document.getElementById("message");
    box.textContent = text;
    box.hidden = false;
  };

  let started;
  const ready = new Promise(resolve => { started = resolve; });
  // loaded: the app's code is asked for; begun: it runs; owning: this tab may write the pictures.
  let loaded = false;
  let begun = false;
  let owning = false;
  let running = true;
  let shown = 0;
  let last = null;
  let held = false;

  // A frame that asked for a store write is followed by the next one once the write is done
  // (at most a second later, so a write that hangs does not stop the app).
  const Hold = write => {
    held = true;
    Promise.race([write, new Promise(done => setTimeout(done, 1000))]).then(() => { held = false; });
  };
  const frame = elapsed => {
    const before = Module.crayvelleStorage.Settled();
    running = running && Module._WebFrame(elapsed) !== 0;
    if (!running) return false;
    ++shown;
    const write = Module.crayvelleStorage.Settled();
    if (write !== before) Hold(write);
    return true;
  };
  const tick = now => {
    if (document.visibilityState !== "visible") {
      last = null;
    } else if (!held) {
      const elapsed = last === null ? 1 / 60 : (now - last) / 1000;
      last = now;
      if (!frame(elapsed)) return;
    }
    requestAnimationFrame(tick);
  };

  // Resolves when what was stored is in IndexedDB.
  const store = () => {
    if (!running || !begun) return Promise.resolve(false);
    Module._WebStore();
    return Module.crayvelleStorage.Settled();
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") store();
  });
  window.addEventListener("pagehide", store);

  // Asked on the first touch, as some browsers ask the parent.
  const AskToKeep = () => {
    window.removeEventListener("pointerdown", AskToKeep, true);
    if (!navigator.storage || !navigator.storage.persist) {
      console.info("Persistent storage: this browser has no way to ask for it");
      return;
    }
    navigator.storage.persist().then(
      granted => console.info("Persistent storage: " + (granted ? "granted" :
                              "not granted, the browser may clear the pictures when the device runs low on space")),
      error => console.warn("Persistent storage cannot be asked for: " + error));
  };
  window.addEventListener("pointerdown", AskToKeep, true);

  // A back gesture first comes back to the page, which takes it as home on a picture being
  // painted. The entry it returns from is added on a touch: browsers skip entries added without one.
  let guarded = false;
  window.addEventListener("pointerdown", () => {
    if (guarded || !running || !begun) return;
    history.pushState({crayvelle: true}, "");
    guarded = true;
  }, true);
  window.addEventListener("popstate", event => {
    guarded = Boolean(event.state && event.state.crayvelle);
    if (!guarded && running && begun) Module._WebBack();
  });

  // The tab that owns the pictures holds this lock.
  const kPictures = "crayvelle-pictures";
  const kTakeOver = "crayvelle-take-over";
  // How long a tab that wants the pictures waits for the owner to let go before it takes them.
  const kAnswerTime = 3000;
  const tabs = "BroadcastChannel" in window ? new BroadcastChannel("crayvelle-tabs") : null;
  let release = null;
  const elsewhere = shownNow => { document.getElementById("elsewhere").hidden = !shownNow; };
  const Stop = () => {
    running = false;
    owning = false;
    if (Module.crayvelleAudio && Module.crayvelleAudio.context) Module.crayvelleAudio.context.suspend();
  };
  const Lost = () => {
    Stop();
    elsewhere(true);
  };
  // Resolves to whether this tab got the lock; the lock is kept until released or taken.
  const Request = lockOptions => new Promise((resolve, reject) => {
    let granted = false;
    navigator.locks.request(kPictures, lockOptions, lock => {
      if (!lock) return resolve(false);
      granted = true;
      resolve(true);
      return new Promise(done => { release = done; });
    }).catch(error => (granted ? Lost() : reject(error)));
  });
  const Start = () => {
    loaded = true;
    owning = true;
    elsewhere(false);
    const script = document.createElement("script");
    script.src = "crayvelle.js";
    document.body.appendChild(script);
  };
  // Whether a take-over waits for the reload, set or taken; a browser that blocks storage for
  // the site refuses even this.
  const Remember = set => {
    try {
      if (set) return sessionStorage.setItem(kTakeOver, "1");
      const asked = sessionStorage.getItem(kTakeOver) !== null;
      sessionStorage.removeItem(kTakeOver);
      return asked;
    } catch (error) {
      return false;
    }
  };
  // The owner stores, stops and lets go; one that does not answer within 3 s loses the lock anyway.
  const TakeOver = async () => {
    if (loaded) {
      Remember(true);
      location.reload();
      return;
    }
    elsewhere(false);
    if (tabs) tabs.postMessage({takeOver: Date.now()});
    const wait = new AbortController();
    const timer = setTimeout(() => wait.abort(), kAnswerTime);
    const owned = await Request({signal: wait.signal}).catch(() => false);
    clearTimeout(timer);
    if (!owned) {
      if (tabs) tabs.postMessage({taken: true});
      await Request({steal: true});
    }
    Start();
  };
  if (tabs) {
    // An owner that was frozen (a hidden tab on a tablet) and hears the request only after the
    // other tab took the pictures anyway stores nothing over what that tab has written since.
    tabs.onmessage = async event => {
      if (!release || !event.data) return;
      const late = event.data.taken || Date.now() - event.data.takeOver > kAnswerTime / 2;
      if (!late) await store();
      Lost();
      release();
      release = null;
    };
  }
  const Begin = async () => {
    document.getElementById("take-over").addEventListener("click", TakeOver);
    if (!navigator.locks) {
      console.warn("This browser cannot tell tabs apart: two tabs of Crayvelle may store over each other");
      return Start();
    }
    if (Remember(false)) return TakeOver();
    // Where the browser refuses the lock (storage blocked for the site), nothing is stored anyway.
    const owned = await Request({ifAvailable: true}).catch(error => {
      console.warn("This tab cannot tell other tabs it has the pictures: " + error);
      return true;
    });
    if (owned) Start();
    else elsewhere(true);
  };

  // Prints one picture alone: the print-only image shows it (the page's style hides the rest
  // when printing, and turns the page to the picture's orientation), and the browser's print
  // window opens once it is decoded. The job is named after the page's title, so that is the
  // picture's while printing. rgba: rows bottom to top, as the app keeps pixels.
  const kPageTitle = document.title;
  const PrintPicture = (rgba, width, height, title) => {
    const drawn = document.createElement("canvas");
    drawn.width = width;
    drawn.height = height;
    const pixels = new ImageData(width, height);
    const row = 4 * width;
    for (let y = 0; y < height; ++y) pixels.data.set(rgba.subarray((height - 1 - y) * row, (height - y) * row), y * row);
    drawn.getContext("2d").putImageData(pixels, 0, 0);
    const picture = document.getElementById("print-picture");
    picture.src = drawn.toDataURL("image/png");
    picture.alt = title;
    document.getElementById("print-page").textContent =
      `@page { size: ${width > height ? "landscape" : "portrait"}; margin: 12mm; }`;
    document.title = title;
    window.addEventListener("afterprint", () => { document.title = kPageTitle; }, {once: true});
    picture.decode().then(() => window.print(), error => console.error("The picture to print cannot be shown: " + error));
  };

  window.Module = {
    arguments: args,
    crayvelleOwns: () => owning,
    crayvellePrint: PrintPicture,
    crayvelleFailed: text => {
      running = false;
      message(text);
    },
    postRun: [() => {
      begun = true;
      started();
      if (!manual && running) requestAnimationFrame(tick);
    }],
  };

  // Registered once the page runs, so that the worker's first copy finds every file in the
  // browser's cache rather than fetching it again.
  const KeepOffline = () => {
    if ("serviceWorker" in navigator && !manual)
      navigator.serviceWorker.register("sw.js").catch(error => console.warn("No offline copy: " + error));
  };
  ready.then(KeepOffline);
  Begin();

  return {
    ready,
    // Runs n frames of exactly 1/60 s each, as the desktop's headless runs do.
    step(n = 1) {
      for (let i = 0; i < n && frame(1 / 60); ++i) {}
      return running;
    },
    store,
    sync: () => Module.crayvelleStorage.Write(true),
    storing: () => !Module.crayvelleStorage.Failing(),
    // Frames shown so far.
    shown: () => shown,
  };
})();
window.crayvelle = crayvelle;
