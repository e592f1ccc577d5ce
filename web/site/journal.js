// muxlab's results journal in the browser, which practicelab's runs go into too. Each finished
// run of control questions, tasks or exercises (the program's "labscreen-message" event) is
// kept in the browser's local storage and, when
// the page runs inside a learning platform, sent to its SCORM 1.2 API. results.html lists the
// records through window.MuxlabJournal.
"use strict";
(function () {
  const kKey = "muxlab-journal";
  const kHeader = ["Дата и время", "Имя", "Задание", "Вопросов", "Правильно", "Время (с)"];

  function load() {
    try {
      const list = JSON.parse(localStorage.getItem(kKey) || "[]");
      return Array.isArray(list) ? list.filter((r) => r && typeof r === "object") : [];
    } catch {
      return [];
    }
  }

  function add(record) {
    const list = load();
    list.push(record);
    try {
      localStorage.setItem(kKey, JSON.stringify(list));
    } catch (e) {
      console.warn(`muxlab: result not kept in local storage (${e.name})`);
    }
  }

  function clear() {
    try {
      localStorage.removeItem(kKey);
    } catch {}
  }

  // The same columns and quoting as the journal file the program writes.
  function csv(list) {
    const field = (v) => {
      const s = String(v ?? "");
      return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
    };
    // A spreadsheet takes a cell that starts with = + - @ for a formula.
    const asText = (s) => (/^[=+\-@]/.test(s) ? "'" + s : s);
    const lines = list.map((r) =>
      [r.when, asText(String(r.name ?? "")), r.label, r.asked, r.right, r.seconds]
        .map(field).join(","));
    return "\ufeff" + [kHeader.join(",")].concat(lines).join("\r\n") + "\r\n";
  }

  window.MuxlabJournal = { key: kKey, load, clear, csv };
  if (!["muxlab", "practicelab"].includes(document.body.dataset.lab)) return;

  // The learning platform's API: in this window or a parent frame, then in the window that
  // opened this one, as SCORM 1.2 has a content object search for it.
  function findApi(win) {
    for (let w = win, hops = 0; w && hops < 10; ++hops) {
      try {
        if (w.API && typeof w.API.LMSInitialize === "function") return w.API;
      } catch {}  // a parent of another origin
      if (w.parent === w) break;
      w = w.parent;
    }
    return null;
  }

  let lms = null;
  const api = findApi(window) || (window.opener ? findApi(window.opener) : null);
  const call = (name, ...args) => {
    try {
      return String(api[name](...args));
    } catch (e) {
      console.warn(`muxlab: ${name}: ${e.message}`);
      return "";
    }
  };
  if (api && call("LMSInitialize", "") === "true") {
    lms = { started: Date.now(), finished: false };
    // The platform records the score under the student's name: the lab asks for it.
    window.MuxlabJournal.inPlatform = true;
    const status = call("LMSGetValue", "cmi.core.lesson_status");
    if (status === "" || status === "not attempted") {
      call("LMSSetValue", "cmi.core.lesson_status", "incomplete");
    }
    call("LMSCommit", "");
    // The list of all works is not part of the activity.
    for (const a of document.querySelectorAll('a[href="index.html"], a[href^="index.html?"]')) {
      a.hidden = true;
    }
    // The score is committed when the results page shows; leaving only ends the session
    // (a browser refuses the platform's synchronous request of a commit while a page closes,
    // and LMSFinish stores what was set).
    window.addEventListener("pagehide", () => {
      if (lms.finished) return;
      lms.finished = true;
      call("LMSSetValue", "cmi.core.session_time", sessionTime());
      call("LMSFinish", "");
    });
  }

  // CMITimespan: HH:MM:SS since the platform started the session.
  function sessionTime() {
    const s = Math.min(9999 * 3600 + 3599, Math.floor((Date.now() - lms.started) / 1000));
    const two = (n) => String(n).padStart(2, "0");
    return `${two(Math.floor(s / 3600))}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`;
  }

  // The score of the run as a percentage of right answers (what SCORM 1.2 platforms grade
  // against their maximum of 100); passed or failed when the platform gives a mastery score
  // (the package's adlcp:masteryscore), otherwise completed.
  function report(r) {
    const percent = Math.round((10000 * r.right) / r.asked) / 100;
    call("LMSSetValue", "cmi.core.score.raw", String(percent));
    call("LMSSetValue", "cmi.core.score.min", "0");
    call("LMSSetValue", "cmi.core.score.max", "100");
    const mastery = parseFloat(call("LMSGetValue", "cmi.student_data.mastery_score"));
    const status = !Number.isFinite(mastery) ? "completed"
      : (100 * r.right) / r.asked >= mastery ? "passed" : "failed";
    call("LMSSetValue", "cmi.core.lesson_status", status);
    call("LMSSetValue", "cmi.core.session_time", sessionTime());
    call("LMSCommit", "");
  }

  const count = (v) => (Number.isInteger(v) && v >= 0 ? v : 0);
  document.addEventListener("labscreen-message", (e) => {
    let m;
    try {
      m = JSON.parse(e.detail);
    } catch {
      return;
    }
    if (!m || m.kind !== "run") return;
    const record = {
      when: String(m.when ?? ""), name: String(m.name ?? ""), label: String(m.label ?? ""),
      asked: count(m.asked), right: count(m.right), seconds: count(m.seconds),
    };
    add(record);
    // A run without questions has no score.
    if (lms && !lms.finished && record.asked > 0) report(record);
  });

  // The link opens the list in a tab of its own; the keys stay with the lab.
  const link = document.getElementById("results-link");
  if (link) link.addEventListener("mousedown", (e) => e.preventDefault());
})();
