// Icons of the icon set drawn as plain <svg> elements (web/build/plainIcons.js).
declare module '@mui/icons-material/*?plain' {
  const Icon: (props: import('react').SVGProps<SVGSVGElement>) => import('react').JSX.Element;
  export default Icon;
}
