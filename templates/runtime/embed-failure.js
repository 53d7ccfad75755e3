// Marks a map element whose embed script could not be loaded with a grey
// map pin holding an exclamation mark, once per element.
(function () {
  'use strict';

  const SVG_NS = 'http://www.w3.org/2000/svg';
  const FAILURE_PIN =
    'M12 23C12 23 4 14.6 4 9A8 8 0 0 1 20 9C20 14.6 12 23 12 23Z' + 'M11 4.5H13V11H11Z' + 'M11 12.5H13V14.5H11Z';

  window.onEmbedFailure = function onEmbedFailure(elementId) {
    const element = document.getElementById(elementId);
    if (!element) {
      console.warn('Map block not found; could not add load failure placeholder icon:', elementId);
      return;
    }
    if (element.querySelector('svg[data-embed-failure="true"]')) return;
    element.style.alignItems = 'center';
    element.style.border = '1px solid #d6d6d6';
    element.style.borderRadius = '0.5em';
    element.style.display = 'flex';
    element.style.justifyContent = 'center';
    const svg = document.createElementNS(SVG_NS, 'svg');
    svg.setAttribute('viewBox', '0 0 24 24');
    svg.setAttribute('data-embed-failure', 'true');
    svg.setAttribute('width', '25%');
    svg.setAttribute('height', '25%');
    const path = document.createElementNS(SVG_NS, 'path');
    path.setAttribute('fill', '#ddd');
    path.setAttribute('fill-rule', 'evenodd');
    path.setAttribute('d', FAILURE_PIN);
    svg.appendChild(path);
    element.appendChild(svg);
  };
})();
