// The charts, events and gaps of a place's window, from the program's own JSON. Every text comes
// from the page (its language); every value is put in as text, never as markup.
'use strict';

const PhaseColours = ['#8a4b08', '#1f1f1f', '#5f6368'];
const LimitColour = '#d93025';
const BandColour = '#f9ab00';

function texts() {
  return JSON.parse(document.getElementById('charts').dataset.texts);
}

// Times of the window as numbers: milliseconds as if the recorder's time were UTC, so that the
// browser's own time zone never shifts them.
function startOf(text) {
  const [date, time] = text.split(' ');
  const [y, m, d] = date.split('-').map(Number);
  const [hh, mm, ss] = time.split(':').map(Number);
  return Date.UTC(y, m - 1, d, hh, mm, ss);
}

function timeText(ms) {
  return new Date(ms).toISOString().slice(0, 19).replace('T', ' ');
}

const numberFormat = new Intl.NumberFormat(document.documentElement.lang, {maximumFractionDigits: 3});

// A series as points: per bucket its lowest and highest value, so no peak is lost however many
// records a bucket holds.
function points(start, seconds, series) {
  const out = [];
  for (let i = 0; i < seconds.length; ++i) {
    const x = start + seconds[i] * 1000;
    const low = series.low ? series.low[i] : null;
    const high = series.high ? series.high[i] : null;
    if (low !== null && low !== undefined) out.push({x, y: low});
    if (high !== null && high !== undefined && high !== low) out.push({x, y: high});
  }
  return out;
}

const Day = 86400000;

// A window of more than two days is labelled by dates, at midnights a whole number of days apart
// (at most six labels, which never overlap); a shorter one by times where the scale puts them.
function dayTicks(from, to) {
  const step = Math.max(1, Math.ceil((to - from) / Day / 5)) * Day;
  const ticks = [];
  for (let t = Math.ceil(from / Day) * Day; t <= to; t += step) ticks.push({value: t});
  return ticks;
}

function line(label, data, colour, extra) {
  return Object.assign({label, data, borderColor: colour, backgroundColor: colour, borderWidth: 1.5,
                        pointRadius: 0, pointHitRadius: 4, tension: 0, spanGaps: false}, extra || {});
}

function limitLine(label, value, from, to, colour) {
  return line(label, [{x: from, y: value}, {x: to, y: value}], colour,
              {borderDash: [6, 4], borderWidth: 1.5, pointHitRadius: 0, readout: false});
}

// Shows under the chart the values nearest the pointer, as the archive holds them.
function readoutOf(chart, event) {
  const box = chart.canvas.closest('.chart').querySelector('.readout');
  const found = chart.getElementsAtEventForMode(event, 'nearest', {intersect: false, axis: 'x'}, false);
  if (!found.length) return;
  const parts = [];
  let x = null;
  for (const element of found) {
    const dataset = chart.data.datasets[element.datasetIndex];
    if (dataset.readout === false) continue;
    const point = dataset.data[element.index];
    x = point.x;
    parts.push(dataset.label + ': ' + numberFormat.format(point.y));
  }
  if (x === null) return;
  box.textContent = timeText(x) + ' — ' + parts.join(', ');
  box.dataset.values = JSON.stringify(found.map(e => chart.data.datasets[e.datasetIndex].data[e.index].y));
}

// Dragging across a time chart opens the page for the time it covered.
function zoomByDragging(chart) {
  const canvas = chart.canvas;
  const band = document.createElement('div');
  band.className = 'drag-band';
  canvas.parentElement.appendChild(band);
  let startX = null;
  canvas.addEventListener('mousedown', e => { startX = e.offsetX; });
  canvas.addEventListener('mousemove', e => {
    if (startX === null) return;
    band.style.left = Math.min(startX, e.offsetX) + 'px';
    band.style.width = Math.abs(e.offsetX - startX) + 'px';
    band.style.display = 'block';
  });
  window.addEventListener('mouseup', e => {
    if (startX === null) return;
    const endX = e.clientX - canvas.getBoundingClientRect().left;
    const [a, b] = [startX, endX].sort((p, q) => p - q);
    startX = null;
    band.style.display = 'none';
    if (b - a < 6) return;
    const scale = chart.scales.x;
    const query = new URLSearchParams({from: timeText(scale.getValueForPixel(a)),
                                       to: timeText(scale.getValueForPixel(b))});
    window.location.search = query.toString();
  });
}

function timeChart(id, datasets, from, to, yTitle) {
  const canvas = document.getElementById(id);
  const area = canvas.closest('.chart');
  const readout = document.createElement('p');
  readout.className = 'readout';
  readout.textContent = '\u00a0';
  area.appendChild(readout);
  const inDays = to - from > 2 * Day;
  const chart = new Chart(canvas, {
    type: 'line',
    data: {datasets},
    options: {
      animation: false, parsing: false, normalized: true, maintainAspectRatio: false,
      interaction: {mode: 'nearest', axis: 'x', intersect: false},
      scales: {
        x: {type: 'linear', min: from, max: to,
            afterBuildTicks: scale => { if (inDays) scale.ticks = dayTicks(from, to); },
            ticks: {maxTicksLimit: 5, maxRotation: 0,
                    callback: v => timeText(v).slice(0, inDays ? 10 : 16)}},
        y: {title: {display: !!yTitle, text: yTitle || ''}},
      },
      plugins: {legend: {labels: {boxWidth: 14, filter: item => !item.text.startsWith('\u200b')}},
                tooltip: {enabled: false}},
      onHover: (event, elements, chart) => readoutOf(chart, event.native || event),
    },
  });
  zoomByDragging(chart);
  return chart;
}

function noData(id, text) {
  const canvas = document.getElementById(id);
  const p = document.createElement('p');
  p.className = 'nodata';
  p.textContent = text;
  canvas.closest('.area').replaceWith(p);
}

function drawSeries(data, t) {
  const from = startOf(data.from);
  const to = startOf(data.to);
  const rms = data.rms;
  const harm = data.harm;
  const limits = data.limits;
  if (!rms.seconds.length) {
    for (const id of ['voltage', 'frequency']) noData(id, t.noData);
  } else {
    const voltage = [];
    const means = Object.keys(rms.series).filter(name => name !== 'f' && !/(min|max)$/.test(name));
    means.forEach((name, i) => {
      const colour = PhaseColours[i % PhaseColours.length];
      const min = rms.series[name + 'min'];
      const max = rms.series[name + 'max'];
      if (min && max) {
        voltage.push(line('\u200b' + name + ' min', points(from, rms.seconds, min), colour + '1c',
                          {borderWidth: 0, readout: false}));
        voltage.push(line(name + ' ' + t.envelope, points(from, rms.seconds, max), colour + '1c',
                          {borderWidth: 0, fill: '-1', readout: false}));
      }
      // Light envelopes under thick means: three phases stay apart where their envelopes overlap.
      voltage.push(line(name, points(from, rms.seconds, rms.series[name]), colour, {borderWidth: 2.5}));
    });
    if (limits) {
      voltage.push(limitLine(t.tolerance, limits.uHigh, from, to, LimitColour));
      voltage.push(limitLine('\u200b' + t.tolerance, limits.uLow, from, to, LimitColour));
      voltage.push(limitLine('Un', limits.un, from, to, '#9aa0a6'));
    }
    timeChart('voltage', voltage, from, to, 'V');
    const frequency = [line('f', points(from, rms.seconds, rms.series.f), PhaseColours[0])];
    if (limits) {
      frequency.push(limitLine(t.band1, limits.f1High, from, to, BandColour));
      frequency.push(limitLine('\u200b' + t.band1, limits.f1Low, from, to, BandColour));
      frequency.push(limitLine(t.band2, limits.f2High, from, to, LimitColour));
      frequency.push(limitLine('\u200b' + t.band2, limits.f2Low, from, to, LimitColour));
    }
    timeChart('frequency', frequency, from, to, 'Hz');
  }
  const unbalance = harm.series['U2/U1'];
  if (!harm.seconds.length || !unbalance) {
    noData('unbalance', t.noData);
  } else {
    const sets = [line('U2/U1', points(from, harm.seconds, unbalance), PhaseColours[0])];
    if (limits) sets.push(limitLine(t.limit, limits.unbalance, from, to, LimitColour));
    timeChart('unbalance', sets, from, to, '%');
  }
  if (!harm.seconds.length) {
    noData('thd', t.noData);
  } else {
    const sets = Object.keys(harm.series).filter(n => n.startsWith('THD')).map((name, i) =>
      line(name, points(from, harm.seconds, harm.series[name]), PhaseColours[i % PhaseColours.length]));
    if (limits) sets.push(limitLine(t.limit, limits.thd, from, to, LimitColour));
    timeChart('thd', sets, from, to, '%');
  }
}

function drawHarmonics(campaign, t) {
  const shares = campaign.statistics.harmonicPct;
  const orders = Object.keys(shares);
  const phases = shares[orders[0]].length;
  const datasets = [];
  for (let p = 0; p < phases; ++p)
    datasets.push({label: 'L' + (p + 1), data: orders.map(o => shares[o][p]),
                   backgroundColor: PhaseColours[p % PhaseColours.length]});
  new Chart(document.getElementById('harmonics'), {
    type: 'bar',
    data: {labels: orders, datasets},
    options: {animation: false, maintainAspectRatio: false,
              scales: {x: {title: {display: true, text: t.order}},
                       y: {min: 0, max: 100, title: {display: true, text: t.share}}}},
  });
}

function cell(row, text) {
  const td = document.createElement('td');
  td.textContent = text;
  row.appendChild(td);
}

function drawEvents(window, t) {
  const box = document.getElementById('events');
  if (!window.events.length) {
    box.textContent = t.noEvents;
    return;
  }
  const table = document.createElement('table');
  table.className = 'list';
  for (const event of window.events) {
    const row = table.insertRow();
    const interruption = event.kind === 'interruption';
    cell(row, event.time);
    cell(row, 'L' + event.phase);
    cell(row, interruption ? t.interruption : t.overvoltage);
    cell(row, numberFormat.format(event.duration) + (interruption ? ' s' : ' ms'));
    cell(row, interruption ? '' : numberFormat.format(event.peak) + ' V');
  }
  box.replaceChildren(table);
  if (window.eventsTotal > window.events.length) {
    const more = document.createElement('p');
    more.textContent = t.more.replace('%1', window.eventsTotal - window.events.length);
    box.appendChild(more);
  }
}

function drawGaps(campaign, t) {
  const box = document.getElementById('gaps');
  if (!campaign.gaps.length) {
    box.textContent = t.noGaps;
    return;
  }
  const list = document.createElement('ul');
  for (const gap of campaign.gaps) {
    const item = document.createElement('li');
    item.textContent = gap.from + ' — ' + gap.to;
    list.appendChild(item);
  }
  box.replaceChildren(list);
}

async function fetchJson(url) {
  const answer = await fetch(url, {credentials: 'same-origin'});
  if (!answer.ok) throw new Error((await answer.text()).trim());
  return answer.json();
}

document.addEventListener('DOMContentLoaded', async () => {
  const charts = document.getElementById('charts');
  if (!charts || typeof Chart === 'undefined') return;
  const t = texts();
  const widest = Math.max(...Array.from(charts.querySelectorAll('canvas'), c => c.clientWidth));
  const series = fetchJson(charts.dataset.series + '&points=' + Math.max(100, Math.round(widest)));
  const window_ = fetchJson(charts.dataset.window);
  try {
    drawSeries(await series, t);
    charts.dataset.seriesDrawn = 'yes';
  } catch (error) {
    charts.prepend(Object.assign(document.createElement('p'), {textContent: t.failed + error.message}));
  }
  try {
    const answer = await window_;
    drawHarmonics(answer.campaign, t);
    drawEvents(answer, t);
    drawGaps(answer.campaign, t);
    charts.dataset.windowDrawn = 'yes';
  } catch (error) {
    noData('harmonics', t.failed + error.message);
    document.getElementById('events').textContent = t.failed + error.message;
  }
});
