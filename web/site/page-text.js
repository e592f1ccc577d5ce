// The page's text beside the picture: the texts on the lab's screen as transparent,
// selectable text laid exactly over the canvas (select, copy, find with Ctrl+F, read aloud),
// and the panel "Текст страницы" ("Page text") with the page's text as plain paragraphs,
// which the browser's translation translates. The lab sends its texts with each change
// (Module.labscreen.texts and .pageText, then a "labscreen-texts" event). The canvas keeps
// the keys while text is selected; Ctrl+C copies the selection, or the whole page's text.
"use strict";
(function () {
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  if (!canvas || !stage) return;

  // Its own style: a page takes the whole feature with this one script. A constructed sheet,
  // which the site's Content-Security-Policy (style-src 'self') allows, unlike a <style>.
  const style = new CSSStyleSheet();
  style.replaceSync(`
    #screen-text {
      position: absolute; left: 0; top: 0; width: 640px; height: 480px; transform-origin: 0 0;
      overflow: hidden; font-family: "DejaVu Sans Mono", monospace; color: transparent;
      pointer-events: none;
    }
    #screen-text span {
      position: absolute; white-space: pre; transform-origin: 0 0; cursor: text;
      pointer-events: auto;
    }
    #screen-text span::selection { background: rgba(85, 255, 255, 0.4); color: transparent; }
    #screen-text .probe { font-size: 100px; visibility: hidden; }
    body.lab:not([data-state="running"]) #screen-text { display: none; }
    #page-text {
      position: absolute; top: 0; right: 0; bottom: 0; width: min(36em, 90%); overflow: auto;
      background: #1a1a1a; color: #eee; border-left: 1px solid #555; padding: 0.5em 1.2em;
      font-size: 1rem; line-height: 1.5;
    }
    #page-text[hidden] { display: none; }
    #page-text-button .narrow { display: none; }
    @media (max-width: 1439px) {
      #page-text-button .wide { display: none; }
      #page-text-button .narrow { display: inline; }
    }
    #page-text button { float: right; margin-top: 0.5em; }
    #page-text p { margin: 0.6em 0; }
  `);
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, style];

  const tr = window.labLanguage.text;
  const layer = document.createElement("div");
  layer.id = "screen-text";
  layer.lang = document.documentElement.lang;  // the lab's texts are in the page's language
  stage.appendChild(layer);

  const panel = document.createElement("aside");
  panel.id = "page-text";
  panel.lang = document.documentElement.lang;
  panel.hidden = true;
  panel.setAttribute("aria-label", tr("Текст страницы"));
  const body = document.createElement("div");
  const close = document.createElement("button");
  close.type = "button";
  close.textContent = tr("Закрыть");
  panel.append(close, body);
  stage.appendChild(panel);

  const button = document.createElement("button");
  button.id = "page-text-button";
  button.type = "button";
  // "Текст страницы", in a narrow window "Текст".
  const wide = document.createElement("span"), narrow = document.createElement("span");
  wide.className = "wide";
  wide.textContent = tr("Текст страницы");
  narrow.className = "narrow";
  narrow.textContent = tr("Текст");
  button.append(wide, narrow);
  button.setAttribute("aria-label", tr("Текст страницы"));
  button.title = tr("Текст страницы");
  button.setAttribute("aria-expanded", "false");
  const fullscreen = document.getElementById("fullscreen");
  if (fullscreen) fullscreen.before(button);
  else stage.before(button);

  function focusScreen() {
    if (document.body.dataset.state === "running") canvas.focus({ preventScroll: true });
  }

  // The advance of the monospace font per pixel of its size, so that each text fills its
  // cells exactly (letter-spacing makes up the difference).
  const probe = document.createElement("span");
  probe.className = "probe";
  probe.textContent = "ЖЖЖЖЖЖЖЖЖЖ";
  layer.appendChild(probe);
  let advance = 0.6;

  // Over the canvas wherever the page puts it, at its scale; only the texts take the mouse.
  function place() {
    const width = parseFloat(canvas.style.width) || canvas.offsetWidth;
    layer.style.left = canvas.style.left || canvas.offsetLeft + "px";
    layer.style.top = canvas.style.top || canvas.offsetTop + "px";
    layer.style.transform = `scale(${width / 640})`;
  }
  new ResizeObserver(place).observe(canvas);
  new MutationObserver(place).observe(canvas, { attributes: true, attributeFilter: ["style"] });
  window.addEventListener("resize", place);
  place();

  // The spans shown, by what they show: a span whose text stays where it was is kept, so
  // that an animation moving a few labels costs the page only those.
  function spanKey(t, content) {
    return `${t.x},${t.y},${t.w},${t.h},${t.dir},${t.cell},${content}`;
  }

  function makeSpan(t, content) {
    const span = document.createElement("span");
    const chars = [...t.text].length;
    const length = t.dir === 1 ? t.h : t.w;
    span.textContent = content;
    span.style.fontSize = t.cell + "px";
    span.style.lineHeight = t.cell + "px";
    span.style.letterSpacing = (length / chars - advance * t.cell).toFixed(3) + "px";
    span.style.width = length + "px";
    span.style.height = t.cell + "px";
    if (t.dir === 1) {
      // Reading upwards: the first character at the bottom of the box.
      span.style.left = t.x + "px";
      span.style.top = t.y + t.h + "px";
      span.style.transform = "rotate(-90deg)";
    } else {
      span.style.left = t.x + "px";
      span.style.top = t.y + "px";
    }
    return span;
  }

  function showLayer(texts) {
    if (probe.isConnected) {
      advance = probe.offsetWidth / 10 / 100 || advance;
      probe.remove();
      layer.replaceChildren();  // spans laid out before the font was measured
    }
    const old = new Map();
    for (const span of layer.children) {
      if (!old.has(span.dataset.key)) old.set(span.dataset.key, []);
      old.get(span.dataset.key).push(span);
    }
    // In reading order: the spans kept stay in place, the others are put before the next.
    let next = layer.firstElementChild;
    const kept = new Set();
    texts.forEach((t, i) => {
      // A blank after each text and a line break after each line, so that a copied
      // selection reads as the page does.
      const after = texts[i + 1];
      const sameLine = after && after.y + after.cell / 2 >= t.y && after.y + after.cell / 2 < t.y + t.cell;
      const content = t.text + (sameLine ? " " : "\n");
      const key = spanKey(t, content);
      if (next && next.dataset.key === key && !kept.has(next)) {
        kept.add(next);
        next = next.nextElementSibling;
        return;
      }
      let span = (old.get(key) || []).find((s) => !kept.has(s));
      if (!span) {
        span = makeSpan(t, content);
        span.dataset.key = key;
      }
      kept.add(span);
      layer.insertBefore(span, next);
    });
    for (const span of [...layer.children]) if (!kept.has(span)) span.remove();
  }

  // Lines of running text join into one paragraph where a line does not end a sentence and
  // the next begins in lower case.
  function paragraphs(text) {
    const out = [];
    for (const line of text.split("\n")) {
      const last = out.length ? out[out.length - 1] : null;
      if (last !== null && !/[.:;!?]$/.test(last) && /^[a-zа-яё(]/.test(line)) {
        out[out.length - 1] = last + " " + line;
      } else {
        out.push(line);
      }
    }
    return out;
  }

  function showPanel() {
    const text = (window.Module && Module.labscreen && Module.labscreen.pageText) || "";
    body.replaceChildren(...paragraphs(text).filter((p) => p).map((p) => {
      const el = document.createElement("p");
      el.textContent = p;
      return el;
    }));
  }

  let pending = false;
  document.addEventListener("labscreen-texts", () => {
    if (pending) return;
    pending = true;  // one update a frame, however often the lab draws
    requestAnimationFrame(() => {
      pending = false;
      showLayer(Module.labscreen.texts || []);
      if (!panel.hidden) showPanel();
    });
  });

  // Where the window has room for the panel and the screen at its own size beside it, the
  // panel stands beside the screen instead of over it.
  window.labscreenReservedRight = () => {
    if (panel.hidden) return 0;
    const width = panel.getBoundingClientRect().width;
    return stage.getBoundingClientRect().width >= width + 640 ? width : 0;
  };
  function setPanel(open) {
    panel.hidden = !open;
    button.setAttribute("aria-expanded", String(open));
    if (open) showPanel();
    window.dispatchEvent(new Event("resize"));  // the screen takes its room anew
  }
  for (const b of [button, close]) b.addEventListener("mousedown", (e) => e.preventDefault());
  button.addEventListener("click", () => {
    setPanel(panel.hidden);
    focusScreen();
  });
  close.addEventListener("click", () => {
    setPanel(false);
    focusScreen();
  });

  // Selecting keeps the keys with the lab: the layer takes the mouse itself (the default
  // would move the focus off the canvas) and sets the selection from caret positions.
  function caretAt(x, y) {
    if (document.caretRangeFromPoint) {
      const r = document.caretRangeFromPoint(x, y);
      return r && { node: r.startContainer, offset: r.startOffset };
    }
    const p = document.caretPositionFromPoint && document.caretPositionFromPoint(x, y);
    return p && { node: p.offsetNode, offset: p.offset };
  }
  const inLayer = (at) => at && at.node.nodeType === Node.TEXT_NODE && layer.contains(at.node);
  let anchor = null;
  layer.addEventListener("mousedown", (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    focusScreen();
    const at = caretAt(e.clientX, e.clientY);
    const selection = window.getSelection();
    anchor = null;
    if (!inLayer(at)) {
      selection.removeAllRanges();
      return;
    }
    selection.collapse(at.node, at.offset);
    if (e.detail === 2 && selection.modify) {
      selection.modify("move", "backward", "word");
      selection.modify("extend", "forward", "word");
    } else if (e.detail >= 3) {
      selection.selectAllChildren(at.node.parentNode);
    } else {
      anchor = at;
    }
  });
  document.addEventListener("mousemove", (e) => {
    if (!anchor) return;
    if (!(e.buttons & 1)) {
      anchor = null;
      return;
    }
    const at = caretAt(e.clientX, e.clientY);
    if (inLayer(at)) {
      window.getSelection().setBaseAndExtent(anchor.node, anchor.offset, at.node, at.offset);
    }
  });
  document.addEventListener("mouseup", () => (anchor = null));
  panel.addEventListener("mouseup", () => {
    if (String(window.getSelection()) === "") focusScreen();
  });

  // Ctrl+C with nothing selected copies the whole page's text.
  document.addEventListener("copy", (e) => {
    const selection = window.getSelection();
    if (selection && !selection.isCollapsed) return;
    const text = window.Module && Module.labscreen && Module.labscreen.pageText;
    if (!text || !e.clipboardData) return;
    e.clipboardData.setData("text/plain", text);
    e.preventDefault();
  });
})();
