/*
 * Keeps the catalogue's browser assets as string literals returned through views, so the server or
 * the export can send or write them without reading any file, and the views stay valid for the
 * whole run. The style sheet lays out the list rows and the film page. The script filters the
 * list, either by asking the server for rows or inside the page itself. The SVG stands in for a
 * missing cover.
 */
#include "web/web_assets.h"

// Colours come from custom properties on :root that are redefined under prefers-color-scheme:
// dark, so most rules need no dark variant; only the header and the yes answer set dark colours of
// their own.
std::string_view WebStyleSheet() {
    // Row pictures and the .nocover box share one 48 by 68 pixel frame with object-fit: cover, so
    // thumbnails of any shape and the placeholder line up. Titles may break anywhere, the detail
    // line is cut to one line with an ellipsis, and from 700 pixels wide the search box stops
    // taking a full row and the selects lose their 48 percent cap.
    return R"CSS(:root{--bg:#f4f5f7;--fg:#1d2330;--muted:#5d6677;--card:#fff;--line:#dde1e8;--accent:#1f5fbf;--lent:#b3261e;--star:#d99a00}
@media (prefers-color-scheme:dark){:root{--bg:#15181e;--fg:#e6e9ef;--muted:#9aa3b2;--card:#1f232b;--line:#2e3440;--accent:#7fb0ff;--lent:#ff8a80;--star:#f5c542}}
*{box-sizing:border-box}
body{margin:0;background:var(--bg);color:var(--fg);font:16px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,"Liberation Sans",sans-serif}
header{display:flex;align-items:center;justify-content:space-between;gap:1em;padding:.6em 1em;background:var(--accent);color:#fff;position:sticky;top:0;z-index:1}
@media (prefers-color-scheme:dark){header{background:#203049}}
header a{color:#fff;text-decoration:none;font-weight:600}
header .home{font-size:1.15em}
main{max-width:960px;margin:0 auto;padding:.75em}
form{display:flex;flex-wrap:wrap;gap:.5em;margin-bottom:.5em}
input[type=search]{flex:1 1 100%;font:inherit;padding:.6em .7em;border:1px solid var(--line);border-radius:.5em;background:var(--card);color:var(--fg)}
.filters{display:flex;flex-wrap:wrap;gap:.4em;width:100%}
select{font:inherit;font-size:.9em;padding:.35em;border:1px solid var(--line);border-radius:.4em;background:var(--card);color:var(--fg);max-width:48%}
.check{font-size:.9em;display:flex;align-items:center;gap:.3em}
button{font:inherit;padding:.55em 1em;border:0;border-radius:.5em;background:var(--accent);color:#fff}
.count{color:var(--muted);margin:.25em 0 .5em}
.answer{font-weight:600;margin:.5em 0}
.answer.yes{color:#1b7f3b}.answer.no{color:var(--lent)}
@media (prefers-color-scheme:dark){.answer.yes{color:#7ddc97}}
.films{list-style:none;margin:0;padding:0}
.films li a{display:flex;gap:.7em;align-items:center;padding:.45em .5em;margin-bottom:.35em;background:var(--card);border:1px solid var(--line);border-radius:.6em;color:inherit;text-decoration:none}
.films img,.nocover{flex:0 0 48px;width:48px;height:68px;object-fit:cover;border-radius:.25em;background:var(--line)}
.info{flex:1;min-width:0;display:flex;flex-direction:column}
.t{font-weight:600;overflow-wrap:anywhere}
.d{color:var(--muted);font-size:.88em;overflow:hidden;text-overflow:ellipsis;white-space:nowrap}
.lent{color:var(--lent);font-size:.85em}
.r,.stars{color:var(--star);white-space:nowrap;font-size:.9em}
.more{text-align:center}.more a{display:inline-block;padding:.6em 1.2em;color:var(--accent)}
.empty{color:var(--muted)}
.film .cover{display:block;width:min(100%,300px);height:auto;margin:0 auto .75em;border-radius:.4em}
.film h1{font-size:1.4em;margin:.2em 0}
.film dl{display:grid;grid-template-columns:max-content 1fr;gap:.25em .9em;margin:.75em 0}
.film dt{color:var(--muted)}.film dd{margin:0;overflow-wrap:anywhere}
.loan{background:var(--card);border-left:4px solid var(--lent);padding:.4em .6em}
.desc p{margin:.3em 0}
.back a{color:var(--accent)}
video{width:100%;max-height:40vh;background:#000;border-radius:.5em}
@media (min-width:700px){select{max-width:none}input[type=search]{flex:1 1 auto}.film{display:block}}
)CSS";
}

// The body's data-mode says whether a server is behind the page. When served, each form change
// waits 150 ms after the last input, then fetches /rows with only the non-empty fields plus the
// offset ab; the total and the next offset arrive in the X-Anzahl and X-Weiter headers. Each
// request takes a new generation number, and its reply is dropped once a later request has
// started, so a slow answer cannot overwrite newer rows. After a reply the address bar is replaced
// with the query minus ab.
std::string_view WebScript() {
    // Without a server, every row is already in the page and is shown or hidden after 60 ms. The
    // lower-cased text must occur in data-s, and the genre must appear padded by spaces in data-g
    // (genre 3 matches " 1 3 7 "). Medium, owner and location must equal their attributes, and the
    // lent box needs data-v of 1. The more link is rebuilt after each served reply and dropped
    // once next reaches total. The barcode button appears only with BarcodeDetector, a secure
    // origin and mediaDevices; it checks frames until a code is found, then stops the camera and
    // submits the code as the have form's q.
    return R"JS('use strict';
(function () {
  var body = document.body;
  var served = body.dataset.mode === 'served';
  var form = document.getElementById('filter');
  var list = document.getElementById('films');
  var count = document.getElementById('count');
  var answer = document.getElementById('answer');

  function countText(n) { return n === 1 ? '1 Film' : n + ' Filme'; }
  function showAnswer(q, n) {
    if (!answer) return;
    if (!q) { answer.hidden = true; return; }
    answer.hidden = false;
    answer.className = 'answer ' + (n ? 'yes' : 'no');
    answer.textContent = n ? 'Ja \u2013 in der Sammlung.' : 'Nein \u2013 nicht in der Sammlung.';
  }

  if (form && list) {
    var timer = 0, generation = 0;
    var query = function () {
      var p = new URLSearchParams();
      new FormData(form).forEach(function (v, k) { if (v !== '') p.append(k, v); });
      return p;
    };
    var moreLink = function (params, next, total) {
      var more = document.getElementById('more');
      if (more) more.remove();
      if (next >= total) return;
      var p = document.createElement('p');
      p.id = 'more'; p.className = 'more';
      var a = document.createElement('a');
      params.set('ab', next);
      a.href = '/?' + params.toString();
      a.dataset.offset = next;
      a.textContent = 'Weitere Filme';
      p.appendChild(a);
      list.after(p);
    };
    var fetchRows = function (offset, append) {
      var params = query();
      params.set('ab', offset);
      var mine = ++generation;
      fetch('/rows?' + params.toString(), { credentials: 'same-origin' }).then(function (r) {
        if (!r.ok) throw new Error(r.status);
        var total = parseInt(r.headers.get('X-Anzahl') || '0', 10);
        var next = parseInt(r.headers.get('X-Weiter') || '0', 10);
        return r.text().then(function (html) { return { html: html, total: total, next: next }; });
      }).then(function (res) {
        if (mine !== generation) return;
        if (append) list.insertAdjacentHTML('beforeend', res.html); else list.innerHTML = res.html;
        count.textContent = countText(res.total);
        showAnswer(params.get('q'), res.total);
        params.delete('ab');
        moreLink(params, res.next, res.total);
        history.replaceState(null, '', '/?' + params.toString());
      }).catch(function () { count.textContent = 'Die Liste konnte nicht geladen werden.'; });
    };
    var filterRows = function () {
      var q = (form.elements.q.value || '').trim().toLowerCase();
      var g = form.elements.genre.value, m = form.elements.medium.value;
      var o = form.elements.besitzer.value, l = form.elements.lagerort.value;
      var v = form.elements.verliehen.checked;
      var shown = 0;
      Array.prototype.forEach.call(list.children, function (li) {
        var d = li.dataset;
        var ok = (!q || d.s.indexOf(q) >= 0) && (!g || d.g.indexOf(' ' + g + ' ') >= 0) &&
                 (!m || d.m === m) && (!o || d.o === o) && (!l || d.l === l) && (!v || d.v === '1');
        li.hidden = !ok;
        if (ok) shown++;
      });
      count.textContent = countText(shown);
      showAnswer(q, shown);
    };
    var changed = function () {
      clearTimeout(timer);
      timer = setTimeout(function () { if (served) fetchRows(0, false); else filterRows(); }, served ? 150 : 60);
    };
    form.addEventListener('input', changed);
    form.addEventListener('change', changed);
    form.addEventListener('submit', function (e) { e.preventDefault(); changed(); });
    document.addEventListener('click', function (e) {
      var a = e.target.closest && e.target.closest('#more a');
      if (!a || !served) return;
      e.preventDefault();
      fetchRows(parseInt(a.dataset.offset, 10), true);
    });
    if (!served && form.elements.q.value) filterRows();
  }

  // "Habe ich?": the camera where the browser can read barcodes (secure origins only).
  var camera = document.getElementById('camera');
  if (camera && 'BarcodeDetector' in window && window.isSecureContext && navigator.mediaDevices) {
    camera.hidden = false;
    camera.addEventListener('click', function () {
      var video = document.getElementById('preview');
      var detector = new window.BarcodeDetector({ formats: ['ean_13', 'ean_8', 'upc_a', 'upc_e'] });
      navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' } }).then(function (stream) {
        video.srcObject = stream; video.hidden = false; video.play();
        var look = function () {
          detector.detect(video).then(function (codes) {
            if (codes.length) {
              stream.getTracks().forEach(function (t) { t.stop(); });
              var input = document.querySelector('#have input[name=q]');
              input.value = codes[0].rawValue;
              document.getElementById('have').submit();
            } else { requestAnimationFrame(look); }
          }).catch(function () { requestAnimationFrame(look); });
        };
        look();
      }).catch(function () { camera.hidden = true; });
    });
  }
})();
)JS";
}

// Drawn at 48 by 68 units, the size of the row picture box in the style sheet, so it fills that
// box without scaling.
std::string_view WebNoCoverPicture() {
    return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="68" viewBox="0 0 48 68"><rect width="48" height="68" rx="3" fill="#8a93a3"/><circle cx="24" cy="30" r="11" fill="none" stroke="#fff" stroke-width="3"/><circle cx="24" cy="30" r="2.5" fill="#fff"/></svg>)SVG";
}
