// Starts Crayvelle in the page: one frame per animation frame, paused while the page is
// hidden; the open picture is stored when the page is hidden or closed, as home does.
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
  let running = true;
  let last = null;
  const frame = elapsed => {
    running = running && Module._WebFrame(elapsed) !== 0;
    return running;
  };
  const tick = now => {
    if (document.visibilityState === "visible") {
      const elapsed = last === null ? 1 / 60 : (now - last) / 1000;
      last = now;
      if (!frame(elapsed)) return;
    } else {
      last = null;
    }
    requestAnimationFrame(tick);
  };

  const store = () => {
    if (!running) return;
    Module._WebStore();
    Module.crayvelleStoreNow();
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") store();
  });
  window.addEventListener("pagehide", store);
  // Pictures the camera saved and the log reach IndexedDB even if the page is never hidden.
  setInterval(() => { if (running) Module.crayvelleSync(); }, 2000);

  window.Module = {
    arguments: args,
    crayvelleFailed: text => {
      running = false;
      message(text);
    },
    postRun: [() => {
      started();
      if (!manual && running) requestAnimationFrame(tick);
    }],
  };

  if ("serviceWorker" in navigator && !manual)
    navigator.serviceWorker.register("sw.js").catch(error => console.warn("No offline copy: " + error));

  return {
    ready,
    // Runs n frames of exactly 1/60 s each, as the desktop's headless runs do.
    step(n = 1) {
      for (let i = 0; i < n && frame(1 / 60); ++i) {}
      return running;
    },
    store,
    sync: () => Module.crayvelleSync(),
  };
})();
window.crayvelle = crayvelle;
