// Starts the lab of this page on the canvas: its size, full screen, the on-screen keys and
// the text field, focus, and the "work finished" state with a restart. URL options for
// tests: `?trace` keeps a trace in /trace.txt, `?seed=N` fixes the shuffle (practicelab:
// `?seed=WORD` is the teacher's course word). English (lang.js: `?lang=en` or the language
// switch) starts the English edition: LABSCREEN_LANG=en.
// The single-file edition (body data-edition="single") has the lab's script inline after
// this one; the folder site loads it beside the page.
"use strict";
(function () {
  const body = document.body;
  const lab = body.dataset.lab;
  const single = body.dataset.edition === "single";
  const work = document.getElementById("work");
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const message = document.getElementById("message");
  const actions = document.getElementById("actions");
  const restart = document.getElementById("restart");
  const focusHint = document.getElementById("focus-hint");
  const keybar = document.getElementById("keybar");
  const keysToggle = document.getElementById("keys-toggle");
  const fullscreenButton = document.getElementById("fullscreen");
  const leaveFullscreen = document.getElementById("leave-fullscreen");
  const fullscreenHint = document.getElementById("fullscreen-hint");
  const params = new URLSearchParams(location.search);
  const running = () => body.dataset.state === "running";

  // The language (lang.js, loaded before this script): the page's words and the lab's.
  const { language, text: tr } = window.labLanguage;

  function setState(state, text) {
    body.dataset.state = state;
    message.textContent = text;
    actions.hidden = state !== "finished" && state !== "failed";
    if (!actions.hidden) restart.focus();
  }

  // ---- The screen's size: the largest whole number of device pixels per screen pixel when
  // that fills at least 3/4 of the room, else the largest size that fits (nearest neighbour).
  // The canvas sits on whole device pixels (a half-pixel offset would blur it).
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    // The whole device pixels inside the stage as painted; the canvas on them, never past it.
    const left = Math.ceil(box.left * dpr - 0.01), top = Math.ceil(box.top * dpr - 0.01);
    // Room kept on the right for the page's text when it stands beside the screen.
    const reserved = window.labscreenReservedRight ? window.labscreenReservedRight() : 0;
    const w = Math.floor((box.right - reserved) * dpr + 0.01) - left;
    const h = Math.floor(box.bottom * dpr + 0.01) - top;
    const fits = Math.min(w / 640, h / 480);  // device pixels per screen pixel
    const whole = Math.floor(fits);
    const scale = whole >= 1 && whole >= 0.75 * fits ? whole : Math.max(fits, 0.25);
    const cw = Math.floor(640 * scale), ch = Math.floor(480 * scale);
    canvas.style.width = cw / dpr + "px";
    canvas.style.height = ch / dpr + "px";
    const dx = left - box.left * dpr, dy = top - box.top * dpr;  // the stage's own fraction
    canvas.style.left = (dx + Math.max(0, Math.floor((w - cw) / 2))) / dpr + "px";
    canvas.style.top = (dy + Math.max(0, Math.floor((h - ch) / 2))) / dpr + "px";
  }

  // ---- Keys. A key of the bar or of the text field goes to the canvas as the keydown a
  // physical key sends, so the lab gets exactly the same codes.
  const kKeyEvents = {
    Enter: { key: "Enter", code: "Enter" },
    Escape: { key: "Escape", code: "Escape" },
    Space: { key: " ", code: "Space" },
    Backspace: { key: "Backspace", code: "Backspace" },
    Tab: { key: "Tab", code: "Tab" },
    F10: { key: "F10", code: "F10" },
    ArrowLeft: { key: "ArrowLeft", code: "ArrowLeft" },
    ArrowRight: { key: "ArrowRight", code: "ArrowRight" },
    ArrowUp: { key: "ArrowUp", code: "ArrowUp" },
    ArrowDown: { key: "ArrowDown", code: "ArrowDown" },
  };
  for (let d = 0; d <= 9; ++d) kKeyEvents[String(d)] = { key: String(d), code: "Digit" + d };

  function sendKey(init) {
    if (!running()) return;
    const common = { bubbles: true, cancelable: true, ...init };
    canvas.dispatchEvent(new KeyboardEvent("keydown", common));
    canvas.dispatchEvent(new KeyboardEvent("keyup", common));
  }

  // Text as typed characters; a line break is Enter. At most this much of one paste.
  const kMaxText = 512;
  function sendText(text) {
    for (const ch of Array.from(text).slice(0, kMaxText)) {
      if (ch === "\n" || ch === "\r") sendKey(kKeyEvents.Enter);
      else if (ch === "\t") sendKey(kKeyEvents.Tab);
      else if (ch >= " " && ch !== "\x7f") sendKey({ key: ch, code: "" });
    }
  }

  // The key bar: [data-key, label, wide]. Buttons keep the focus where it is (the canvas or
  // the text field with its system keyboard).
  const kBar = [
    ["1"], ["2"], ["3"], ["4"], ["5"], ["6"], ["7"], ["8"], ["9"], ["0"],
    ["Escape", "Esc"], ["Backspace", "⌫", tr("Забой")], ["Space", tr("Пробел"), "", "wide"],
    ["Enter", "Enter ↵", "", "wide"],
  ];
  // Keys a lab's page adds to the bar (body data-keys, blank-separated): "arrows", "tab".
  const kExtraKeys = {
    arrows: [["ArrowLeft", "←", tr("Влево")], ["ArrowRight", "→", tr("Вправо")],
      ["ArrowUp", "↑", tr("Вверх")], ["ArrowDown", "↓", tr("Вниз")]],
    tab: [["Tab", "Tab", tr("Следующее поле (Tab)")]],
  };
  for (const set of (body.dataset.keys || "").split(/\s+/)) {
    if (Object.hasOwn(kExtraKeys, set)) kBar.splice(kBar.length - 1, 0, ...kExtraKeys[set]);
  }
  const kSkip = ["F10", tr("F10 Пропуск"), tr("Пропустить анимацию (F10)")];
  const field = document.createElement("input");
  function buildKeybar() {
    const keys = document.createElement("div");
    keys.className = "keys";
    const keyButton = ([name, label = name, title = "", kind = ""]) => {
      const b = document.createElement("button");
      b.type = "button";
      b.dataset.key = name;
      b.textContent = label;
      if (title) b.title = title;
      b.setAttribute("aria-label", title || label);
      b.className = kind || (/^\d$/.test(name) ? "digit" : "");
      b.addEventListener("mousedown", (e) => e.preventDefault());
      b.addEventListener("click", () => sendKey(kKeyEvents[name]));
      return b;
    };
    for (const k of kBar) keys.appendChild(keyButton(k));
    const typing = document.createElement("div");
    typing.className = "typing";
    const open = document.createElement("button");
    open.type = "button";
    open.id = "keyboard";
    open.textContent = tr("Клавиатура");
    open.title = tr("Ввод букв и цифр с экранной клавиатуры устройства");
    open.addEventListener("mousedown", (e) => e.preventDefault());
    open.addEventListener("click", () => field.focus());
    field.id = "textinput";
    field.type = "text";
    field.setAttribute("aria-label", tr("Ввод текста для работы"));
    field.setAttribute("placeholder", tr("Набор букв и цифр"));
    for (const [k, v] of [["autocomplete", "off"], ["autocorrect", "off"], ["autocapitalize", "none"],
      ["spellcheck", "false"], ["enterkeyhint", "enter"], ["inputmode", "text"]]) {
      field.setAttribute(k, v);
    }
    typing.append(keyButton(kSkip), open, field);
    keybar.append(keys, typing);
  }

  // The text field passes on what arrives in it, whether with key events or without them (input
  // methods, on-screen keyboards, dictation, paste): each change of its contents becomes
  // Backspaces for what went away and the characters that came. Between changes it is reset to
  // one invisible character, so a Backspace always has something to delete.
  const kMark = "\u200b";
  let shown = kMark;
  let composing = false;
  function resetField() {
    field.value = kMark;
    shown = kMark;
    field.setSelectionRange(1, 1);
  }
  function fieldChanged() {
    const now = field.value;
    const before = Array.from(shown.startsWith(kMark) ? shown.slice(1) : shown);
    const after = Array.from(now.startsWith(kMark) ? now.slice(1) : now);
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    let back = before.length - same;
    if (shown.startsWith(kMark) && !now.startsWith(kMark)) ++back;
    for (let i = 0; i < Math.min(back, kMaxText); ++i) sendKey(kKeyEvents.Backspace);
    sendText(after.slice(same).join(""));
    shown = now;
    if (!composing) resetField();
  }
  // Keys with no character go straight on; characters come through the input events.
  const kPassedKeys = new Set(["Enter", "Escape", "Tab", "Backspace", "ArrowUp", "ArrowDown",
    "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "Insert", "Delete"]);
  function fieldKeyDown(e) {
    if (e.isComposing || composing || e.key === "Process" || e.key === "Unidentified") return;
    const fkey = /^F\d{1,2}$/.test(e.key);
    const ctrlLetter = e.ctrlKey && !e.altKey && /^Key[A-Z]$/.test(e.code) && e.code !== "KeyV";
    if (!kPassedKeys.has(e.key) && !fkey && !ctrlLetter) return;
    e.preventDefault();
    sendKey({ key: e.key, code: e.code, ctrlKey: e.ctrlKey, altKey: e.altKey, shiftKey: e.shiftKey });
  }
  function setupField() {
    resetField();
    field.addEventListener("keydown", fieldKeyDown);
    field.addEventListener("beforeinput", (e) => {
      if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") {
        e.preventDefault();
        sendKey(kKeyEvents.Enter);
      }
    });
    field.addEventListener("input", fieldChanged);
    field.addEventListener("compositionstart", () => (composing = true));
    field.addEventListener("compositionend", () => {
      composing = false;
      fieldChanged();
    });
    field.addEventListener("focus", resetField);
    // Empty while not in use, so that its placeholder says what it is for.
    field.addEventListener("blur", () => {
      if (composing) return;
      field.value = "";
      shown = "";
    });
    field.value = "";
    shown = "";
  }

  // The bar is shown at first on devices whose main pointer is a finger; the toolbar button
  // shows or hides it on any device, and the choice is kept.
  function showKeybar(on, keep) {
    keybar.hidden = !on;
    keysToggle.setAttribute("aria-pressed", String(on));
    body.classList.toggle("with-keys", on);
    if (keep) {
      try {
        localStorage.setItem("sdh-labs-keybar", on ? "1" : "0");
      } catch {}
    }
    updateFocusHint();
    fit();
  }
  function keybarWanted() {
    let kept = null;
    try {
      kept = localStorage.getItem("sdh-labs-keybar");
    } catch {}
    if (kept === "1" || kept === "0") return kept === "1";
    return matchMedia("(pointer: coarse)").matches || matchMedia("(hover: none)").matches;
  }

  // ---- Full screen: the screen with its key bar. Where the browser offers Keyboard Lock, Esc
  // goes to the lab and full screen ends by the ✕ button or by holding Esc.
  let hintTimer = 0;
  function say(text) {
    fullscreenHint.textContent = text;
    fullscreenHint.hidden = false;
    clearTimeout(hintTimer);
    hintTimer = setTimeout(() => (fullscreenHint.hidden = true), 6000);
  }
  async function enterFullscreen() {
    if (!work.requestFullscreen) return;
    try {
      await work.requestFullscreen({ navigationUI: "hide" });
    } catch {
      return;
    }
    let locked = false;
    if (navigator.keyboard && navigator.keyboard.lock) {
      try {
        await navigator.keyboard.lock(["Escape"]);
        locked = true;
      } catch {}
    }
    body.dataset.escLocked = String(locked);
    say(locked
      ? tr("Esc передаётся работе. Выйти из полноэкранного режима: удерживайте Esc или нажмите ✕.")
      : tr("Выйти из полноэкранного режима: Esc, F11 или ✕."));
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else enterFullscreen();
  }

  function focusScreen() {
    if (running() && document.activeElement !== field) canvas.focus();
  }
  function updateFocusHint() {
    const a = document.activeElement;
    focusHint.hidden = !running() || !keybar.hidden || a === canvas || a === field;
  }

  // ---- The page's own keys: F5 and Ctrl+R reload it (the lab never sees them).
  window.addEventListener("keydown", (e) => {
    const reload = (e.key === "F5" && !e.ctrlKey && !e.altKey && !e.metaKey) ||
      ((e.ctrlKey || e.metaKey) && !e.altKey && e.code === "KeyR");
    if (!reload || !e.isTrusted) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    location.reload();
  }, true);

  // ---- Questions (muxlab): FAQ.RES beside the page (FAQ-EN.RES in English), as it is on the
  // server now; the copy built into the lab when there is none.
  const questionFile = language === "en" ? "FAQ-EN.RES" : "FAQ.RES";
  const kMaxQuestionBytes = 4 << 20;
  function fetchQuestions() {
    if (lab !== "muxlab" || location.protocol === "file:") return Promise.resolve(null);
    return fetch(questionFile, { cache: "no-cache" })
      .then((r) => {
        const type = r.headers.get("Content-Type") || "";
        return r.ok && !type.startsWith("text/html") ? r.arrayBuffer() : null;
      })
      .then((b) => {
        if (b && b.byteLength > kMaxQuestionBytes) throw new Error(questionFile + ": too large");
        return b ? new Uint8Array(b) : null;
      }, () => null);
  }
  function questionsSource(from) {
    body.dataset.questions = from;
    let note = document.getElementById("questions");
    if (!note) {
      note = document.createElement("p");
      note.id = "questions";
      document.querySelector("footer").appendChild(note);
    }
    note.textContent = from === "site"
      ? tr("Вопросы и задачи — из файла {0} рядом со страницей.", questionFile)
      : location.protocol === "file:"
        ? tr("Вопросы и задачи — встроенные в работу.")
        : tr("Вопросы и задачи — встроенные (файла {0} рядом со страницей нет).", questionFile);
  }

  // ---- Characters the lab cannot show. The lab works in CP866: a character typed outside it
  // (a long dash, €, an emoji, a Latin letter with an accent) reaches it as "?" and so goes
  // into the name recorded in the journal and into answers. The footer says so at once.
  const kCp866 = new Set([..."АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп" +
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00a0"]);
  const inCp866 = (c) => (c >= " " && c <= "~") || kCp866.has(c);
  canvas.addEventListener("keydown", (e) => {
    const chars = [...e.key];
    if (chars.length !== 1 || (e.ctrlKey && !e.altKey) || e.metaKey || inCp866(e.key)) return;
    let note = document.getElementById("char-note");
    if (!note) {
      note = document.createElement("p");
      note.id = "char-note";
      note.setAttribute("role", "status");
      document.querySelector("footer").prepend(note);
    }
    note.textContent = tr("Знака «{0}» в работе нет: она получила вместо него «?» (так он " +
      "попадёт и в имя в журнале). Набирайте русские и латинские буквы без надстрочных знаков, " +
      "цифры и обычные знаки препинания.", e.key);
  }, true);

  // ---- The folder site from a disk: say so instead of loading for ever.
  if (location.protocol === "file:" && !single) {
    setState("failed", "");
    message.textContent = tr("Эта страница работает только с веб-сервера: открытая из файла " +
      "на диске, она не может загрузить работу. Без сервера откройте однофайловую версию:") + " ";
    const link = document.createElement("a");
    link.href = `${lab}-single.html${language === "en" ? "?lang=en" : ""}`;
    link.textContent = `${lab}-single.html`;
    message.append(link, ".");
    restart.hidden = true;
    return;
  }

  buildKeybar();
  setupField();
  // The canvas follows the stage's size and its place (the header or footer may change).
  const resized = new ResizeObserver(fit);
  for (const e of [stage, keybar, document.querySelector("header"), document.querySelector("footer")]) {
    resized.observe(e);
  }
  window.addEventListener("load", fit);
  window.addEventListener("resize", fit);
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement) {
      if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      fullscreenHint.hidden = true;
    }
    fit();
    focusScreen();
  });
  fullscreenButton.addEventListener("mousedown", (e) => e.preventDefault());
  fullscreenButton.addEventListener("click", () => {
    toggleFullscreen();
    focusScreen();
  });
  leaveFullscreen.addEventListener("mousedown", (e) => e.preventDefault());
  leaveFullscreen.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  });
  keysToggle.addEventListener("mousedown", (e) => e.preventDefault());
  keysToggle.addEventListener("click", () => showKeybar(keybar.hidden, true));
  // A click on the screen only gives it the keys. A tap (a finger) gives besides the key the
  // page waits for to go on, as the lab says (Module.labscreen.tap: Enter, or Space where
  // any key goes on); nothing where it reads a line or an answer.
  stage.addEventListener("mousedown", (e) => {
    if (e.target === stage || e.target === canvas) {
      e.preventDefault();
      focusScreen();
    }
  });
  // A tap: a short touch that stays in place (a long press selects the texts over the screen).
  const onScreen = (t) => t === stage || t === canvas || !!t.closest?.("#screen-text");
  let touchStart = null;
  stage.addEventListener("pointerdown", (e) => {
    touchStart = e.pointerType === "touch" && onScreen(e.target)
      ? { x: e.clientX, y: e.clientY, t: performance.now() } : null;
  });
  stage.addEventListener("pointercancel", () => (touchStart = null));
  stage.addEventListener("pointerup", (e) => {
    const start = touchStart;
    touchStart = null;
    if (!start || e.pointerType !== "touch" || performance.now() - start.t > 500) return;
    if (Math.hypot(e.clientX - start.x, e.clientY - start.y) > 10) return;
    const ls = window.Module && Module.labscreen;
    if (ls && ls.waiting && Object.hasOwn(kKeyEvents, ls.tap || "")) sendKey(kKeyEvents[ls.tap]);
  });
  canvas.addEventListener("focus", updateFocusHint);
  canvas.addEventListener("blur", updateFocusHint);
  field.addEventListener("blur", updateFocusHint);
  restart.addEventListener("click", () => location.reload());
  // The end of the program comes out of its last wait as a thrown ExitStatus: not an error.
  const isExit = (x) => x && x.name === "ExitStatus";
  window.addEventListener("unhandledrejection", (e) => isExit(e.reason) && e.preventDefault());
  window.addEventListener("error", (e) => isExit(e.error) && e.preventDefault());
  showKeybar(keybarWanted(), false);

  const questions = fetchQuestions();
  window.Module = {
    canvas: canvas,
    preRun: [
      () => {
        if (params.has("trace")) Module.ENV.LABSCREEN_TRACE = "/trace.txt";
        if (language === "en") Module.ENV.LABSCREEN_LANG = "en";
        const seed = params.get("seed");
        if (lab === "practicelab") {
          // The teacher's course word: the same tasks as PRACTICELAB_SEED gives the program.
          if (seed !== null && seed.length <= 64) Module.ENV.PRACTICELAB_SEED = seed;
        } else if (seed !== null && /^\d{1,19}$/.test(seed)) {
          Module.ENV.LABSCREEN_SEED = seed;
        }
        if (lab !== "muxlab") return;
        if (window.MuxlabJournal && MuxlabJournal.inPlatform) Module.ENV.MUXLAB_ASK_NAME = "1";
        Module.addRunDependency("questions");
        questions.then((bytes) => {
          if (bytes) Module.FS.writeFile("/" + questionFile, bytes);
          questionsSource(bytes ? "site" : "bundled");
          Module.removeRunDependency("questions");
        }, (e) => {
          setState("failed", tr("Не удалось прочитать {0}: {1}.", questionFile, e.message));
        });
      },
    ],
    onRuntimeInitialized: () => {
      setState("running", "");
      focusScreen();
      updateFocusHint();
    },
    onExit: (code) => {
      setState("finished", code === 0 ? tr("Работа завершена.") : tr("Работа завершена (код {0}).", code));
      updateFocusHint();
    },
    onAbort: () => setState("failed", tr("Работа остановлена из-за ошибки.")),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    labscreenToggleFullscreen: toggleFullscreen,
  };

  if (!single) {
    const script = document.createElement("script");
    script.src = lab + ".js";
    script.async = false;
    script.onerror = () => setState("failed", tr("Не удалось загрузить работу."));
    document.body.appendChild(script);
  }
})();
