// The site's language, loaded first on every page: ?lang=en|ru, else the one chosen last on
// this site, else Russian; lang="en" on an English page. In English the page's own words come
// from the catalogue (po/en.po's entries of the pages and the labs' titles, put in below when
// the site is built, web/finish-site.mjs): every text and title, aria-label and placeholder the
// page holds, and window.labLanguage.text(russian, ...values) for the texts the scripts make
// ({0}, {1} in a text stand for the values). A text the catalogue lacks stays Russian. The
// language switch (the page's [data-lang-switch], else the footer's first line) opens the page
// anew in the other language; the choice is remembered.
"use strict";
(function () {
  const kEnglish = {/* @TEXTS_EN@ */};
  const kLanguages = ["ru", "en"];
  const kKept = "sdh-labs-lang";

  function chosenLanguage() {
    const asked = new URLSearchParams(location.search).get("lang");
    if (kLanguages.includes(asked)) {
      try {
        localStorage.setItem(kKept, asked);
      } catch {}
      return asked;
    }
    let kept = null;
    try {
      kept = localStorage.getItem(kKept);
    } catch {}
    return kLanguages.includes(kept) ? kept : "ru";
  }
  const language = chosenLanguage();
  const english = language === "en";
  document.documentElement.lang = language;
  document.body.dataset.lang = language;

  // A text is found by its words: blanks and line breaks in a row count as one blank.
  const key = (s) => s.replace(/[ \t\n\r\f]+/g, " ").trim();
  function lookUp(russian) {
    const k = key(russian);
    return english && Object.hasOwn(kEnglish, k) ? kEnglish[k] : null;
  }
  function text(russian, ...values) {
    const s = lookUp(russian) ?? russian;
    return s.replace(/\{(\d)\}/g, (all, i) => (i < values.length ? String(values[i]) : all));
  }

  // The page's texts in place, with the blanks around them as they were.
  function translatePage() {
    const skip = new Set(["SCRIPT", "STYLE"]);
    const walker = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT, {
      acceptNode: (n) => (skip.has(n.parentNode.nodeName) ? NodeFilter.FILTER_REJECT
        : NodeFilter.FILTER_ACCEPT),
    });
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const found = lookUp(n.data);
      if (found === null) continue;
      const [lead] = n.data.match(/^[ \t\n\r\f]*/), [trail] = n.data.match(/[ \t\n\r\f]*$/);
      n.data = lead + found + trail;
    }
    for (const name of ["title", "aria-label", "placeholder"]) {
      for (const e of document.querySelectorAll(`[${name}]`)) {
        const found = lookUp(e.getAttribute(name));
        if (found !== null) e.setAttribute(name, found);
      }
    }
    // The site's own pages keep the language where the browser keeps no choice.
    for (const a of document.querySelectorAll("a[href]:not([download])")) {
      const href = a.getAttribute("href");
      if (/^[\w-]+\.html$/.test(href)) a.setAttribute("href", `${href}?lang=en`);
    }
  }
  if (english) translatePage();

  function addSwitch() {
    const line = document.querySelector("[data-lang-switch]") || document.querySelector("footer p");
    if (!line) return;
    const other = english ? "ru" : "en";
    const button = document.createElement("button");
    button.id = "lang-switch";
    button.type = "button";
    button.lang = other;
    button.textContent = other === "en" ? "English" : "Русский";
    button.title = other === "en" ? "This page in English" : "Эта страница на русском языке";
    button.addEventListener("mousedown", (e) => e.preventDefault());
    button.addEventListener("click", () => {
      try {
        localStorage.setItem(kKept, other);
      } catch {}
      const url = new URL(location.href);
      url.searchParams.set("lang", other);
      location.assign(url.toString());
    });
    line.append(" ", button);
  }
  addSwitch();

  window.labLanguage = { language, text };
})();
