// Starts the lab of this page on the canvas: its scale, full screen, focus, and the
// "work finished" state with a restart. `?trace` keeps a trace in /trace.txt (for tests).
"use strict";
(function () {
  const lab = document.body.dataset.lab;
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const message = document.getElementById("message");
  const actions = document.getElementById("actions");
  const restart = document.getElementById("restart");
  const focusHint = document.getElementById("focus-hint");
  const params = new URLSearchParams(location.search);

  function setState(state, text) {
    document.body.dataset.state = state;
    message.textContent = text;
    actions.hidden = state !== "finished" && state !== "failed";
    if (!actions.hidden) restart.focus();
  }

  // The largest whole number of device pixels per screen pixel that fits the stage, the
  // canvas centred on whole device pixels (a half-pixel offset would blur it).
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const w = stage.clientWidth, h = stage.clientHeight;
    const scale = Math.max(1, Math.floor(Math.min((w * dpr) / 640, (h * dpr) / 480)));
    const cw = (640 * scale) / dpr, ch = (480 * scale) / dpr;
    const snap = (start, room, size) =>
      Math.max(0, Math.round((start + Math.max(0, (room - size) / 2)) * dpr) / dpr - start);
    canvas.style.width = cw + "px";
    canvas.style.height = ch + "px";
    canvas.style.left = snap(box.left, w, cw) + "px";
    canvas.style.top = snap(box.top, h, ch) + "px";
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }

  function focusScreen() {
    if (document.body.dataset.state === "running") canvas.focus();
  }

  new ResizeObserver(fit).observe(stage);
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", () => {
    fit();
    focusScreen();
  });
  const fullscreenButton = document.getElementById("fullscreen");
  fullscreenButton.addEventListener("mousedown", (e) => e.preventDefault());
  fullscreenButton.addEventListener("click", () => {
    toggleFullscreen();
    focusScreen();
  });
  stage.addEventListener("mousedown", (e) => {
    if (e.target === stage || e.target === canvas) {
      e.preventDefault();
      focusScreen();
    }
  });
  canvas.addEventListener("focus", () => (focusHint.hidden = true));
  canvas.addEventListener("blur", () => {
    focusHint.hidden = document.body.dataset.state !== "running";
  });
  restart.addEventListener("click", () => location.reload());
  // The end of the program comes out of its last wait as a thrown ExitStatus: not an error.
  const isExit = (x) => x && x.name === "ExitStatus";
  window.addEventListener("unhandledrejection", (e) => isExit(e.reason) && e.preventDefault());
  window.addEventListener("error", (e) => isExit(e.error) && e.preventDefault());
  fit();

  window.Module = {
    canvas: canvas,
    preRun: [
      () => {
        if (params.has("trace")) Module.ENV.LABSCREEN_TRACE = "/trace.txt";
      },
    ],
    onRuntimeInitialized: () => {
      setState("running", "");
      canvas.focus();
    },
    onExit: (code) => {
      setState("finished", code === 0 ? "Работа завершена." : `Работа завершена (код ${code}).`);
    },
    onAbort: () => setState("failed", "Работа остановлена из-за ошибки."),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    labscreenToggleFullscreen: toggleFullscreen,
  };

  // muxlab's question file comes as a package of its own, loaded first.
  const scripts = lab === "muxlab" ? ["muxlab-data.js", "muxlab.js"] : [lab + ".js"];
  for (const src of scripts) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false;
    script.onerror = () => setState("failed", "Не удалось загрузить работу.");
    document.body.appendChild(script);
  }
})();
