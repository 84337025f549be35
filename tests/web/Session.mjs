// Plays a headless script's pointer lines as real input in the page, one frame per line as
// the desktop's script runner does, and takes its screenshots from the page as shown.
import {readFileSync} from "node:fs";

export function ReadScript(file) {
  return readFileSync(file, "utf8").split("\n").map(line => line.trim()).filter(line => line && !line.startsWith("#"))
    .map(line => line.split(/\s+/));
}

// A pointer at script coordinates (device pixels from the bottom-left) lands inside that
// pixel in CSS pixels from the top-left, a quarter pixel in, so that a browser that rounds
// input to whole CSS pixels still lands on it (at ratio 2, for even coordinates).
function ToPage(x, y, height, ratio) {
  return [(Number(x) + 0.25) / ratio, (height - 1 - Number(y) + 0.25) / ratio];
}

// One frame after input. Browsers hold moves back until their next animation frame; a frame
// run from that animation frame's callback has them.
export function StepAfterInput(page) {
  return page.evaluate(() => new Promise(done => requestAnimationFrame(() => done(window.crayvelle.step(1)))));
}

// A resize line turns or resizes the page's viewport to that many device pixels, as the
// desktop's script gives its screen the size.
export async function Play(page, script, {height, ratio = 1, touch = false, screenshot}) {
  const step = n => page.evaluate(count => window.crayvelle.step(count), n);
  for (const [command, ...args] of script) {
    if (command === "resize") {
      await page.setViewport({...page.viewport(), width: Number(args[0]) / ratio, height: Number(args[1]) / ratio});
      height = Number(args[1]);
    } else if (command === "frames") {
      await step(Number(args[0]));
    } else if (command === "screenshot") {
      await screenshot(args[0]);
    } else if (["press", "move", "release"].includes(command)) {
      const [x, y] = ToPage(args[0], args[1], height, ratio);
      if (touch) {
        if (command === "press") await page.touchscreen.touchStart(x, y);
        else if (command === "move") await page.touchscreen.touchMove(x, y);
        else {
          await page.touchscreen.touchMove(x, y);
          await page.touchscreen.touchEnd();
        }
      } else {
        await page.mouse.move(x, y);
        if (command === "press") await page.mouse.down();
        if (command === "release") await page.mouse.up();
      }
      await StepAfterInput(page);
    } else {
      throw new Error(`the browser plays only pointer lines, frames, resize and screenshot, not "${command}"`);
    }
  }
}
